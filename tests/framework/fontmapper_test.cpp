#include "framework/fontmapper.h"
#include "framework/platform.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(FontMapper, QtsFoundryNamesBecomeOneEntryPerFamily)
{
    const QStringList qtFamilies{
        QStringLiteral("C059 [UKWN]"),        QStringLiteral("C059 [urw]"),         QStringLiteral("DejaVu Sans"),
        QStringLiteral("Nimbus Sans [urw]"),  QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("Nimbus Sans [UKWN]"),
        QStringLiteral("nimbus sans [x]"),    QStringLiteral("[Odd]"),              QStringLiteral("Z003 [urw]"),
    };
    EXPECT_EQ(FontMapper::plainFamilies(qtFamilies),
              QStringList({QStringLiteral("C059"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("[Odd]"), QStringLiteral("Z003")}));
}

// What the Font menu, FONTNAME$ and the font pop-ups list: plain family names,
// each once, each drawing in its own family.
TEST(FontMapper, TheInstalledFontsArePlainFamiliesThatResolve)
{
    const QStringList fonts = Platform::installedFonts();
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        SCOPED_TRACE(font.toStdString());
        EXPECT_FALSE(font.endsWith(QLatin1Char(']')));
        EXPECT_EQ(fonts.count(font), 1);
        EXPECT_EQ(FontMapper::family(font), font);
        EXPECT_EQ(FontMapper::family(font.toUpper()), font);
    }
    // A family that Qt knows only by its foundries' names draws in that family.
    for (const QString& qtFamily : QFontDatabase::families()) {
        if (!qtFamily.endsWith(QLatin1Char(']')))
            continue;
        const QString plain = FontMapper::plainName(qtFamily);
        // Qt names the font it chose by its foundry too.
        EXPECT_EQ(FontMapper::plainName(QFontInfo(FontMapper::font(plain, 12)).family()), plain)
            << qtFamily.toStdString();
        EXPECT_EQ(FontMapper::family(qtFamily), plain);
    }
}

} // namespace
