/*
 * Checks how game settings turn into a byte block and back. ExportGlobals writes numbers, flag
 * characters and texts with a length byte in front; ImportGlobals reads them in the same order and
 * accepts a block that stops at certain places, leaving start values in the rest. The tests
 * compare exact bytes, read hand-made tails after a common beginning, and cut a full block at
 * every length.
 */
#include "bytes.h"
#include "framework/core/runtimeexception.h"
#include "model/project/gamesettings.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

GameSettings fullSettings()
{
    GameSettings settings;
    settings.numcards = 300;
    settings.CreatorCode = QStringLiteral("QV\u00e9\u2122");
    settings.Ver1 = 2;
    settings.Ver2 = 1;
    settings.Ver3 = 9;
    settings.VerText = QStringLiteral("2.1.9 \u00df");
    settings.HideDesk = true;
    settings.Fullscreen = true;
    settings.AboutTXT = QStringLiteral("About");
    settings.WindowSize = 9;
    settings.begincard = 12;
    settings.HasOpenSaveMenus = true;
    settings.HasGameMenu = true;
    settings.GameMenuName = QStringLiteral("Spiel");
    settings.hidemenubar = true;
    return settings;
}

// The project-form block: card count, creator, versions, version text,
// three flags, about text, then the given tail.
QByteArray blockUpToAbout()
{
    // Three cards, version 1.2.3 and two empty texts: the zero after the versions and the last
    // zero are length bytes.
    return bytesOf({0, 3, 'Q', 'V', 'q', 'v', 1, 2, 3, 0, '1', '0', '1', 0});
}

} // namespace

TEST(GameSettings, EmptyTextsGiveA24ByteBlock)
{
    GameSettings settings;
    // Without a code of four characters the export would throw.
    settings.CreatorCode = QStringLiteral("QVqv");
    const QByteArray block = settings.ExportGlobals();
    EXPECT_EQ(block.size(), 24);
    // A fresh object writes window size 0, first card 0 and an empty menu name, unlike the start
    // values an import uses for a short block.
    EXPECT_EQ(block, bytesOf({0, 0, 'Q', 'V', 'q', 'v', 0, 0, 0, 0, '0', '0', '0', 0, 0, 0, 0, 4, '0', '0', '0', 0,
                              '0', '0'}));
}

TEST(GameSettings, RoundTrip)
{
    const GameSettings written = fullSettings();
    GameSettings read;
    ASSERT_TRUE(read.ImportGlobals(written.ExportGlobals()));
    EXPECT_EQ(read.ExportGlobals(), written.ExportGlobals());
    EXPECT_EQ(read.numcards, 300);
    EXPECT_EQ(read.CreatorCode, written.CreatorCode);
    EXPECT_EQ(read.VerText, written.VerText);
    EXPECT_EQ(read.WindowSize, 9);
    EXPECT_EQ(read.begincard, 12);
    EXPECT_EQ(read.GameMenuName, QStringLiteral("Spiel"));
    EXPECT_TRUE(read.HideDesk && read.Fullscreen && read.HasOpenSaveMenus && read.HasGameMenu && read.hidemenubar);
    EXPECT_FALSE(read.Centered || read.HasNewMenu || read.hidetitlebar);
    // fullSettings never sets this; the 4 comes from the byte that the export writes.
    EXPECT_EQ(read.FileVersion, 4);
}

TEST(GameSettings, CreatorCodeIsMacRomanOnDisk)
{
    GameSettings settings;
    settings.CreatorCode = QStringLiteral("QV\u00e9\u2122");
    // The code follows the two-byte card count. Each character takes one byte here, while the
    // version text is written in UTF-8.
    EXPECT_EQ(settings.ExportGlobals().mid(2, 4), QByteArray("QV\x8E\xAA"));
}

TEST(GameSettings, CreatorCodeThatIsNotFourMacRomanCharactersIsRefused)
{
    for (const QString& code : {QStringLiteral("QVq"), QStringLiteral("QVqvv"), QStringLiteral("QV\u0416v")}) {
        GameSettings settings;
        settings.CreatorCode = code;
        EXPECT_THROW(settings.ExportGlobals(), RuntimeException) << qPrintable(code);
    }
}

TEST(GameSettings, NumbersKeepTheirLowBits)
{
    GameSettings settings;
    settings.CreatorCode = QStringLiteral("QVqv");
    settings.Ver1 = 300;
    // Byte 6 is the first version number, after two bytes of card count and four of creator code:
    // 300 - 256 = 44.
    EXPECT_EQ(uint8_t(settings.ExportGlobals().at(6)), 44);
}

TEST(GameSettings, ShorterBlocksKeepStartValues)
{
    struct Case {
        const char* name;
        QByteArray tail;
        int windowSize;
        int begincard;
        int fileVersion;
        bool hasGameMenu;
        QString menuName;
        bool hidemenubar;
    };
    // A tail holds the window size, two bytes of first card and the version; from version 3 on
    // there follow three flags, the menu title and two more flags. Fields not read become window
    // size 1, first card 1, version 0 and title "Game".
    const Case cases[] = {
        {"ends after about text", {}, 1, 1, 0, false, "Game", false},
        {"ends after window size", bytesOf({5}), 5, 1, 0, false, "Game", false},
        {"version 2 ignores what follows", bytesOf({5, 0, 7, 2, '1', '1', '1', 1, 'M', '1', '1'}), 5, 7, 2, false,
         "Game", false},
        {"version 3 ends after menu title", bytesOf({5, 0, 7, 3, '0', '0', '1', 1, 'M'}), 5, 7, 3, true, "M", false},
        {"version 3 complete", bytesOf({5, 0, 7, 3, '0', '0', '1', 1, 'M', '0', '1'}), 5, 7, 3, true, "M", true},
    };
    for (const Case& c : cases) {
        GameSettings read;
        // Starts as true to prove that the import clears it.
        bool windowSizeDamaged = true;
        ASSERT_TRUE(read.ImportGlobals(blockUpToAbout() + c.tail, &windowSizeDamaged)) << c.name;
        EXPECT_FALSE(windowSizeDamaged) << c.name;
        EXPECT_EQ(read.WindowSize, c.windowSize) << c.name;
        EXPECT_EQ(read.begincard, c.begincard) << c.name;
        EXPECT_EQ(read.FileVersion, c.fileVersion) << c.name;
        EXPECT_EQ(read.HasGameMenu, c.hasGameMenu) << c.name;
        EXPECT_EQ(read.GameMenuName, c.menuName) << c.name;
        EXPECT_EQ(read.hidemenubar, c.hidemenubar) << c.name;
        EXPECT_TRUE(read.HasNewMenu || c.fileVersion >= 3) << c.name;
        EXPECT_FALSE(read.hidetitlebar) << c.name;
        EXPECT_TRUE(read.HideDesk && !read.Centered && read.Fullscreen) << c.name;
    }
}

TEST(GameSettings, BadWindowSizeIsReportedAndTakenAsOne)
{
    GameSettings read;
    bool windowSizeDamaged = false;
    // Size 12 is outside 0 to 9. Reading stops there: the 7, the version 4 and the flag that
    // follow are not used, yet the import still succeeds.
    ASSERT_TRUE(read.ImportGlobals(blockUpToAbout() + bytesOf({12, 0, 7, 4, '0', '0', '1', 0, '0', '0'}),
                                   &windowSizeDamaged));
    EXPECT_TRUE(windowSizeDamaged);
    EXPECT_EQ(read.WindowSize, 1);
    EXPECT_EQ(read.begincard, 1);
    EXPECT_EQ(read.FileVersion, 0);
    EXPECT_FALSE(read.HasGameMenu);
}

TEST(GameSettings, FlagCharactersOtherThanOneAreFalse)
{
    GameSettings read;
    // The byte 1 is not the character '1', so it counts as false.
    ASSERT_TRUE(read.ImportGlobals(bytesOf({0, 3, 'Q', 'V', 'q', 'v', 1, 2, 3, 0, 1, ' ', '1', 0})));
    EXPECT_FALSE(read.HideDesk);
    EXPECT_FALSE(read.Centered);
    EXPECT_TRUE(read.Fullscreen);
}

TEST(GameSettings, BlockEndingInsideAFieldIsRefused)
{
    const GameSettings settings = fullSettings();
    const QByteArray block = settings.ExportGlobals();
    // Places where a block may end: after the about text, the window size and the menu title.
    const int aboutEnd = int(2 + 4 + 3 + 1 + settings.VerText.toUtf8().size() + 3 + 1 + settings.AboutTXT.size());
    // Here aboutEnd is 27 and the block has 42 bytes, so 27, 28, 40 and 42 are accepted; a cut at
    // 41 falls between the last two flags.
    const QList<qsizetype> allowedEnds = {aboutEnd, aboutEnd + 1, block.size() - 2, block.size()};
    for (qsizetype length = 0; length <= block.size(); ++length) {
        GameSettings read;
        EXPECT_EQ(read.ImportGlobals(block.left(length)), allowedEnds.contains(length)) << length;
    }
}
