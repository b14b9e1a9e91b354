#include "framework/graphics/fontmapper.h"
#include "media/sprites/truncstring.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

const QChar ellipsis(0x2026);

int widthOf(const QString& text)
{
    return QFontMetrics(FontMapper::font(QStringLiteral("Geneva"), 10)).horizontalAdvance(text);
}

// The result of a cut: never wider than asked, an ellipsis where the text
// was cut, and only whole characters of the text around it.
TEST(TruncString, CutsTable)
{
    const QString longName = QStringLiteral("Spaceship_with_a_very_long_name_Z");
    const QString wide = QStringLiteral("Ünïcödé 精霊のスプライト 🐉🐉🐉 ëndé");
    const struct {
        QString text;
        int width;
        bool middle;
        bool cut;
    } cases[] = {
        {QStringLiteral("Hero"), 200, false, false},
        {QStringLiteral("Hero"), 200, true, false},
        {QString(), 10, false, false},
        {longName, 70, false, true},
        {longName, 70, true, true},
        {wide, 80, false, true},
        {wide, 80, true, true},
        {wide, 1000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width) + (c.middle ? " middle" : " end"));
        const QString result = TruncString::TruncString(c.text, c.width, c.middle, QStringLiteral("Geneva"), 10);
        EXPECT_LE(widthOf(result), c.width);
        if (!c.cut) {
            EXPECT_EQ(result, c.text);
            continue;
        }
        ASSERT_EQ(result.count(ellipsis), 1);
        const qsizetype at = result.indexOf(ellipsis);
        const QString head = result.left(at);
        const QString tail = result.mid(at + 1);
        EXPECT_TRUE(c.text.startsWith(head));
        EXPECT_TRUE(c.text.endsWith(tail));
        // No character is split: both parts are whole UTF-16 text.
        EXPECT_EQ(QString::fromUtf8(head.toUtf8()), head);
        EXPECT_EQ(QString::fromUtf8(tail.toUtf8()), tail);
        if (c.middle) {
            EXPECT_FALSE(head.isEmpty());
            EXPECT_FALSE(tail.isEmpty());
        } else {
            EXPECT_FALSE(head.isEmpty());
            EXPECT_TRUE(tail.isEmpty());
        }
    }
}

// A width below the ellipsis itself gives a result that still fits.
TEST(TruncString, WidthBelowTheEllipsisStillFits)
{
    for (int width : {0, 1, 3}) {
        const QString result =
            TruncString::TruncString(QStringLiteral("Dragon"), width, true, QStringLiteral("Geneva"), 10);
        EXPECT_LE(widthOf(result), width) << width;
    }
}

} // namespace
