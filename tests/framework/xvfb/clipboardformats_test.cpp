#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/pastedpicture.h"
#include "support/clipboardowner.h"
#include "support/eventually.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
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

}  // namespace

// Another program's clipboard tells its formats once it has taken it; this
// program's own tells them at once. A picture another program offers is
// pasted as it is.
TEST(ClipboardFormats, PasteIsEnabledByTheFormatsOnOffer)
{
    QImage painted(4, 3, QImage::Format_RGB32);
    painted.fill(qRgb(10, 200, 30));
    {
        ClipboardOwner picture({{QStringLiteral("image/png"), png(painted)}});
        ASSERT_TRUE(picture.offered());
        EXPECT_TRUE(eventually([] { return !textMayBeOffered() && PastedPicture::mayBeOffered(); }));
        const Result<QImage> pasted = PastedPicture::taken();
        ASSERT_TRUE(pasted);
        EXPECT_EQ(pasted->size(), painted.size());
        EXPECT_EQ(pasted->pixel(3, 2), qRgb(10, 200, 30));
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
    EXPECT_EQ(PastedPicture::taken()->pixel(0, 0), qRgb(10, 200, 30));
    QGuiApplication::clipboard()->setText(QStringLiteral("own"));
    EXPECT_TRUE(textMayBeOffered());
    QGuiApplication::clipboard()->clear();
}
