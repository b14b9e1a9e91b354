#include "framework/clipboard/x11clipboardoffer.h"
#include "support/clipboardowner.h"
#include "support/eventually.h"
#include "support/xclip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Another program that announces an incremental transfer of 16 bytes of
// RTF, then puts one piece of the size given, and tells whether the piece was
// taken or left. Given a count of additions, it keeps adding that much to the
// piece, that many times unless left first, and tells how many it added.
class IncrOwner {
public:
    explicit IncrOwner(qsizetype piece, long additions = 0)
    {
        QStringList arguments = {QStringLiteral("text/rtf"), QStringLiteral("16"), QString::number(piece)};
        if (additions > 0)
            arguments << QString::number(additions);
        program_.start(QStringLiteral(VIRIRIV_INCR_OWNER), arguments);
        ready_ = program_.waitForReadyRead(30000) && program_.readLine().startsWith("offered") && eventually([] {
                     const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
                     return offered && offered->hasFormat(QStringLiteral("text/rtf"));
                 });
    }
    ~IncrOwner()
    {
        program_.kill();
        program_.waitForFinished(10000);
    }
    bool offered() const { return ready_; }
    // "taken" or "left", once the piece was one or the other.
    QByteArray piece() { return line(); }
    // The count of additions it made, once it stopped making them.
    long additions()
    {
        const QByteArray told = line();
        return told.startsWith("appended ") ? told.mid(9).toLong() : -1;
    }

private:
    QByteArray line()
    {
        if (!program_.canReadLine())
            program_.waitForReadyRead(60000);
        return program_.readLine().trimmed();
    }

    QProcess program_;
    bool ready_ = false;
};

std::unique_ptr<X11ClipboardOffer> clipboard()
{
    return X11ClipboardOffer::open("CLIPBOARD", QDeadlineTimer(10000));
}

OfferRead read(X11ClipboardOffer& offer, const QString& format, qsizetype maxBytes = 16 * 1024 * 1024)
{
    return offer.read(format, QDeadlineTimer(20000), maxBytes);
}

// Bytes of every value, a few megabytes: more than one piece of an incremental transfer.
QByteArray large()
{
    QByteArray bytes(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

}  // namespace

// Each format comes whole, as the owner hands it over: at once or in pieces,
// plain text as UTF-8 under text/plain whatever the owner's text target.
TEST(X11ClipboardOffer, ReadsEachFormatWholeAsItsOwnerHandsItOver)
{
    const QByteArray utf8 = QStringLiteral("Gr\u00FC\u00DFe, \u4E16\u754C").toUtf8();
    {
        Xclip xclip({}, utf8);
        ASSERT_TRUE(xclip.offered());
        const auto offer = clipboard();
        ASSERT_TRUE(offer);
        EXPECT_TRUE(offer->formats().value().contains(QStringLiteral("text/plain")));
        const OfferRead text = read(*offer, QStringLiteral("text/plain"));
        EXPECT_EQ(text.outcome, OfferRead::Outcome::Read);
        EXPECT_EQ(text.data, utf8);
    }
    {
        Xclip xclip(QStringLiteral("text/rtf"), large());
        ASSERT_TRUE(xclip.offered());
        const auto offer = clipboard();
        EXPECT_EQ(offer->formats(), QStringList{QStringLiteral("text/rtf")});
        const OfferRead rtf = read(*offer, QStringLiteral("text/rtf"));
        EXPECT_EQ(rtf.outcome, OfferRead::Outcome::Read);
        EXPECT_TRUE(rtf.data == large());
    }
    {
        // A word processor ends its text with a NUL.
        ClipboardOwner owner({{QStringLiteral("text/rtf"), large()},
                              {QStringLiteral("text/plain"), utf8},
                              {QStringLiteral("text/html"), QByteArray("<b>bold</b>") + '\0'}});
        ASSERT_TRUE(owner.offered());
        const auto offer = clipboard();
        const OfferRead rtf = read(*offer, QStringLiteral("text/rtf"));
        EXPECT_EQ(rtf.outcome, OfferRead::Outcome::Read);
        EXPECT_TRUE(rtf.data == large());
        EXPECT_EQ(read(*offer, QStringLiteral("text/plain")).data, utf8);
        EXPECT_EQ(read(*offer, QStringLiteral("text/html")).data, "<b>bold</b>");
        EXPECT_EQ(read(*offer, QStringLiteral("text/richtext")).outcome, OfferRead::Outcome::Missing);
    }
}

// A format larger than the bound is left where its owner announces its size,
// or where its pieces pass the bound; the next read of the offer is whole.
TEST(X11ClipboardOffer, AFormatLargerThanTheBoundIsLeftAndTheNextOneRead)
{
    const qsizetype bound = 1024 * 1024;
    {
        Xclip xclip(QStringLiteral("text/rtf"), large());
        ASSERT_TRUE(xclip.offered());
        const auto offer = clipboard();
        const OfferRead rtf = read(*offer, QStringLiteral("text/rtf"), bound);
        EXPECT_EQ(rtf.outcome, OfferRead::Outcome::TooLarge);
        EXPECT_GT(rtf.size, bound);
        EXPECT_TRUE(rtf.data.isEmpty());
    }
    ClipboardOwner owner({{QStringLiteral("text/rtf"), large()}, {QStringLiteral("text/html"), "<b>bold</b>"}});
    ASSERT_TRUE(owner.offered());
    const auto offer = clipboard();
    const OfferRead rtf = read(*offer, QStringLiteral("text/rtf"), bound);
    EXPECT_EQ(rtf.outcome, OfferRead::Outcome::TooLarge);
    EXPECT_EQ(rtf.size, large().size());
    const OfferRead html = read(*offer, QStringLiteral("text/html"), bound);
    EXPECT_EQ(html.outcome, OfferRead::Outcome::Read);
    EXPECT_EQ(html.data, "<b>bold</b>");
}

// A piece of an incremental transfer is fetched only once its size is known
// to fit, whatever size the owner announced: one past the bound is left
// where the owner put it.
TEST(X11ClipboardOffer, AnIncrementalPiecePastTheBoundIsLeftUnfetched)
{
    const qsizetype bound = 1024 * 1024;
    const struct {
        const char* name;
        qsizetype piece;
        OfferRead::Outcome outcome;
        QByteArray owner;
    } cases[] = {
        {"within the bound", 64 * 1024, OfferRead::Outcome::Read, "taken"},
        {"past the bound", 4 * 1024 * 1024, OfferRead::Outcome::TooLarge, "left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncrOwner owner(c.piece);
        ASSERT_TRUE(owner.offered());
        const auto offer = clipboard();
        ASSERT_TRUE(offer);
        const OfferRead rtf = read(*offer, QStringLiteral("text/rtf"), bound);
        EXPECT_EQ(rtf.outcome, c.outcome);
        EXPECT_EQ(rtf.data.size(), c.outcome == OfferRead::Outcome::Read ? c.piece : 0);
        EXPECT_EQ(owner.piece(), c.owner);
    }
}

// An owner that keeps adding to the piece it put, without waiting for it to
// be taken, in additions large or small, as fast as the X server takes them
// (while the property grows, the server answers others more and more
// slowly): the read ends within its bounds, having taken none of it, and
// leaves the owner long before it is done.
TEST(X11ClipboardOffer, AnOwnerThatKeepsAddingToAPieceIsLeftWithinTheBounds)
{
    const long additions = 100'000;
    const struct {
        const char* name;
        qsizetype addition;
    } cases[] = {
        {"additions of 4 MB", 4 * 1024 * 1024},
        {"additions of 64 KB", 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncrOwner owner(c.addition, additions);
        ASSERT_TRUE(owner.offered());
        const auto offer = clipboard();
        ASSERT_TRUE(offer);
        const OfferRead rtf = offer->read(QStringLiteral("text/rtf"), QDeadlineTimer(3000), 64 * 1024 * 1024);
        EXPECT_NE(rtf.outcome, OfferRead::Outcome::Read);
        EXPECT_TRUE(rtf.data.isEmpty());
        const long added = owner.additions();
        EXPECT_GE(added, 0);
        EXPECT_LT(added, additions);
        EXPECT_EQ(owner.piece(), "left");
    }
}

// An owner that answers nothing, as a program busy making another format:
// neither its formats nor their data come, and each wait ends by its deadline.
TEST(X11ClipboardOffer, AnOwnerThatDoesNotAnswerIsLeftAtTheDeadline)
{
    Xclip xclip(QStringLiteral("text/rtf"), "{\\rtf1 rich}");
    ASSERT_TRUE(xclip.offered());
    const auto offer = clipboard();
    xclip.stop();
    EXPECT_EQ(offer->read(QStringLiteral("text/rtf"), QDeadlineTimer(200), 1024).outcome, OfferRead::Outcome::TooSlow);
    const auto silent = X11ClipboardOffer::open("CLIPBOARD", QDeadlineTimer(200));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->formats(), std::nullopt);
}

TEST(X11ClipboardOffer, WithoutAnOwnerNothingIsOffered)
{
    {
        Xclip xclip({}, "gone");
        ASSERT_TRUE(xclip.offered());
    }
    ASSERT_TRUE(eventually([] {
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        return !offered || offered->formats().isEmpty();
    }));
    const auto offer = clipboard();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->formats(), QStringList());
    EXPECT_EQ(read(*offer, QStringLiteral("text/plain")).outcome, OfferRead::Outcome::Missing);
}
