#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/clipboard/pastedpicture.h"
#include "support/clipboardowner.h"
#include "support/eventually.h"
#include "support/xclip.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool textMayBeOffered()
{
    return ClipboardFormats::clipboardMayOffer({QStringLiteral("text/plain")});
}

QByteArray png(const QImage& image)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return bytes.data();
}

// What a paste of text takes of the clipboard, or why it took nothing.
ProblemReport textPasteProblem()
{
    const Result<std::unique_ptr<QMimeData>> taken =
        PasteChoice::take(*QGuiApplication::clipboard()->mimeData(), {{{QStringLiteral("text/plain")}}});
    return taken ? ProblemReport() : taken.problem();
}

ProblemReport picturePasteProblem()
{
    const Result<PastedPicture::Pasted> taken = PastedPicture::taken();
    return taken ? ProblemReport() : taken.problem();
}

}  // namespace

// Another program's clipboard tells its formats once it has taken it; this
// program's own tells them at once. A picture another program offers is
// handed over as the bytes it offered, this program's own as its image.
TEST(ClipboardFormats, PasteIsEnabledByTheFormatsOnOffer)
{
    QImage painted(4, 3, QImage::Format_RGB32);
    painted.fill(qRgb(10, 200, 30));
    {
        ClipboardOwner picture({{QStringLiteral("image/png"), png(painted)}});
        ASSERT_TRUE(picture.offered());
        EXPECT_TRUE(eventually([] { return !textMayBeOffered() && PastedPicture::mayBeOffered(); }));
        const Result<PastedPicture::Pasted> pasted = PastedPicture::taken();
        ASSERT_TRUE(pasted);
        EXPECT_TRUE(pasted->own.isNull());
        EXPECT_EQ(pasted->bytes, png(painted));
    }
    {
        ClipboardOwner text({{QStringLiteral("text/plain"), "words"}});
        ASSERT_TRUE(text.offered());
        EXPECT_TRUE(eventually([] { return textMayBeOffered() && !PastedPicture::mayBeOffered(); }));
    }
    // The owner has gone: nothing is offered.
    EXPECT_TRUE(eventually([] { return !textMayBeOffered() && !PastedPicture::mayBeOffered(); }));
    QGuiApplication::clipboard()->setImage(painted);
    EXPECT_TRUE(PastedPicture::mayBeOffered());
    EXPECT_FALSE(textMayBeOffered());
    EXPECT_TRUE(PastedPicture::taken()->bytes.isEmpty());
    EXPECT_EQ(PastedPicture::taken()->own.pixel(0, 0), qRgb(10, 200, 30));
    QGuiApplication::clipboard()->setText(QStringLiteral("own"));
    EXPECT_TRUE(textMayBeOffered());
    QGuiApplication::clipboard()->clear();
}

// An owner that has told what it offers and then stops answering, as a
// program stopped in a debugger: Paste stays enabled as its formats tell,
// and a paste says within its bounds that nothing was handed over.
TEST(ClipboardFormats, PasteStaysEnabledWhileAnOwnerThatToldItsFormatsHangs)
{
    QImage painted(4, 3, QImage::Format_RGB32);
    painted.fill(qRgb(10, 200, 30));
    const struct {
        const char* name;
        QString type;
        QByteArray data;
        std::function<bool()> offered;
        std::function<bool()> other;
        std::function<ProblemReport()> paste;
    } cases[] = {
        {"text", {}, "words", textMayBeOffered, PastedPicture::mayBeOffered, textPasteProblem},
        {"a picture", QStringLiteral("image/png"), png(painted), PastedPicture::mayBeOffered, textMayBeOffered,
         picturePasteProblem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Xclip owner(c.type, c.data);
        ASSERT_TRUE(owner.offered());
        // Told: its kind is offered and the other is known not to be (the
        // owner before it, gone, offered nothing).
        ASSERT_TRUE(eventually([&] { return c.offered() && !c.other(); }));
        owner.stop();
        EXPECT_TRUE(c.offered());
        const ProblemReport problem = c.paste();
        EXPECT_EQ(problem.message, QStringLiteral("Nothing could be pasted."));
        EXPECT_TRUE(problem.explanation.contains(QStringLiteral("did not hand it over within 3 seconds")))
            << problem.explanation.toStdString();
        EXPECT_TRUE(c.offered());
    }
}
