#include "framework/graphics/fontmapper.h"
#include "framework/core/platform.h"
#include "support/fontface.h"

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

// A name this machine lacks draws in the font the system puts in its place:
// a monospace for Courier, a serif for Times, a sans for Helvetica and Arial.
TEST(FontMapper, MissingFamiliesDrawInTheSystemsSubstitute)
{
    const struct {
        const char* name;
        FontFace face;
    } cases[] = {
        {"Courier", FontFace::Fixed}, {"Courier New", FontFace::Fixed}, {"Times", FontFace::Serif},
        {"Times New Roman", FontFace::Serif}, {"Helvetica", FontFace::Sans}, {"Arial", FontFace::Sans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A machine without a serif font has none to put in its place.
        if (c.face == FontFace::Serif && !serifInstalled())
            continue;
        const QFont font = FontMapper::font(QString::fromUtf8(c.name), 12);
        EXPECT_EQ(fontFace(font), c.face) << QFontInfo(font).family().toStdString();
    }
}

} // namespace
