#include "framework/clipboard/offersource.h"
#include "framework/clipboard/pastechoice.h"

#include <QMap>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// An offer whose formats each read as given, noting the order they are asked for.
class ScriptedOffer : public OfferSource {
public:
    ScriptedOffer(QList<std::pair<QString, OfferRead>> reads, bool told, bool gone = false)
        : reads_(std::move(reads)), told_(told), gone_(gone)
    {
    }

    std::optional<QStringList> formats() override
    {
        if (!told_)
            return std::nullopt;
        QStringList names;
        for (const auto& [format, read] : reads_)
            names.append(format);
        return names;
    }
    OfferRead read(const QString& format, const QDeadlineTimer&, qsizetype) override
    {
        asked.append(format);
        for (const auto& [name, read] : reads_) {
            if (name == format)
                return read;
        }
        return OfferRead::missing();
    }
    bool ownerGone() override { return gone_; }

    QStringList asked;

private:
    QList<std::pair<QString, OfferRead>> reads_;
    bool told_;
    bool gone_;
};

const QString Rtf = QStringLiteral("text/rtf");
const QString RichText = QStringLiteral("text/richtext");
const QString Html = QStringLiteral("text/html");
const QString Plain = QStringLiteral("text/plain");

// RTF under either name, then HTML, then plain text, as the card text takes them.
const QList<PasteChoice::Kind> kinds = {
    {{Rtf, RichText}, [](const QByteArray& data) { return data.startsWith("{\\rtf"); }},
    {{Html}},
    {{Plain}},
};

const QByteArray SomeRtf = "{\\rtf1 rich}";

const QString TooLarge = QStringLiteral("The program it was copied from offers it only in a form larger than a paste "
                                        "takes here (64 MB). Copy a smaller part.");
const QString TooSlow = QStringLiteral("The program it was copied from did not hand it over within 3 seconds. Try "
                                       "again when that program is idle, or copy a smaller part.");
const QString Closed = QStringLiteral("The program it was copied from closed before handing it over.");

}  // namespace

// The first kind the offer can give within the paste's bounds is taken;
// the next kind is asked for before the preferred one, and a kind too large
// or too slow is left without asking its other names. An offer that could
// not be had says why; one with nothing wanted gives nothing.
TEST(PasteChoice, TakesThePreferredKindThatCanBeHadAndTellsWhyWhenNone)
{
    using Read = OfferRead;
    const struct {
        const char* offer;
        QList<std::pair<QString, OfferRead>> reads;
        QString taken; // the format taken, or none
        QString why;   // else why, if anything wanted was offered
        QStringList asked;
        bool told = true; // whether the owner tells its formats in time
        bool gone = false; // whether the owner has gone since
    } cases[] = {
        {"RTF beside HTML", {{Rtf, Read::read(SomeRtf)}, {Html, Read::read("<b>x</b>")}}, Rtf, {}, {Html, Rtf}},
        {"RTF too large beside HTML",
         {{Rtf, Read::tooLarge(456'000'000)}, {RichText, Read::read(SomeRtf)}, {Html, Read::read("<b>x</b>")}},
         Html, {}, {Html, Rtf}},
        {"RTF too slow beside HTML", {{Rtf, Read::tooSlow()}, {Html, Read::read("<b>x</b>")}}, Html, {}, {Html, Rtf}},
        {"no RTF under the first name", {{Rtf, Read::read("plain")}, {RichText, Read::read(SomeRtf)}}, RichText, {},
         {Rtf, RichText}},
        {"RTF refused under the first name", {{Rtf, Read::missing()}, {RichText, Read::read(SomeRtf)}}, RichText, {},
         {Rtf, RichText}},
        {"RTF and HTML too large beside text",
         {{Rtf, Read::tooLarge(100'000'000)}, {Html, Read::tooLarge(100'000'000)}, {Plain, Read::read("x")}}, Plain, {},
         {Html, Rtf, Plain}},
        {"empty HTML beside text", {{Html, Read::read({})}, {Plain, Read::read("x")}}, Plain, {}, {Plain, Html}},
        {"RTF alone, too large", {{Rtf, Read::tooLarge(456'000'000)}}, {}, TooLarge, {Rtf}},
        {"text alone, too slow", {{Plain, Read::tooSlow()}}, {}, TooSlow, {Plain}},
        {"RTF too large beside empty HTML", {{Rtf, Read::tooLarge(456'000'000)}, {Html, Read::read({})}}, {}, TooLarge,
         {Html, Rtf}},
        {"empty HTML and text", {{Html, Read::read({})}, {Plain, Read::read({})}}, {}, {}, {Plain, Html}},
        {"RTF too slow beside HTML too large", {{Rtf, Read::tooSlow()}, {Html, Read::tooLarge(100'000'000)}}, {},
         TooLarge, {Html, Rtf}},
        {"a picture alone", {{QStringLiteral("image/png"), Read::read("\x89PNG")}}, {}, {}, {}},
        {"nothing", {}, {}, {}, {}},
        {"formats not told in time", {{Rtf, Read::read(SomeRtf)}}, {}, TooSlow, {}, false},
        {"text never handed over, its owner gone", {{Plain, Read::missing()}}, {}, Closed, {Plain}, true, true},
        {"text handed over, its owner gone", {{Plain, Read::read("x")}}, Plain, {}, {Plain}, true, true},
        {"nothing wanted, its owner gone", {{QStringLiteral("image/png"), Read::missing()}}, {}, {}, {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        ScriptedOffer offer(c.reads, c.told, c.gone);
        const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(offer, kinds);
        EXPECT_EQ(offer.asked, c.asked);
        if (!c.why.isEmpty()) {
            ASSERT_FALSE(taken);
            EXPECT_EQ(taken.problem().message, QStringLiteral("Nothing could be pasted."));
            EXPECT_EQ(taken.problem().explanation, c.why);
            continue;
        }
        ASSERT_TRUE(taken) << taken.problem().explanation.toStdString();
        if (c.taken.isEmpty()) {
            EXPECT_EQ(*taken, nullptr);
            continue;
        }
        ASSERT_NE(*taken, nullptr);
        EXPECT_EQ((*taken)->formats(), QStringList{c.taken});
        const auto given =
            std::find_if(c.reads.begin(), c.reads.end(), [&](const auto& read) { return read.first == c.taken; });
        EXPECT_EQ((*taken)->data(c.taken), given->second.data);
    }
}

// A list of files is taken as the bytes that came, never turned into
// addresses and back: its comments, line ends and long lines stay.
TEST(PasteChoice, AListOfFilesIsKeptAsItCame)
{
    const QString list = QStringLiteral("text/uri-list");
    const QByteArray bytes = "# copied\r\nfile:///home/a/One%20note.rtf\r\n" + QByteArray(100'000, 'x') + "\n";
    ScriptedOffer offer({{list, OfferRead::read(bytes)}}, true);
    const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(offer, {{{list}}});
    ASSERT_TRUE(taken && *taken);
    EXPECT_TRUE((*taken)->hasUrls());
    EXPECT_EQ((*taken)->data(list), bytes);
}
