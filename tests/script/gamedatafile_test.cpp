/*
 * Builds a small project and its compiled tables in memory, writes them out as a game and checks
 * the result from outside: what a reader finds in GAME.DAT, which files lie in the folder, or
 * which problem is reported. The fixture gives each test a new temporary folder, project and
 * tables. A test changes these first and then calls build(), which hands them to the writer;
 * reading back makes sense only after a build without a problem. Cards, sprites, sounds and
 * methods count from 1 in the project but from 0 in the reader, so Cards[2] reads back as
 * cards[1].
 */
#include "gamedatareader.h"
#include "model/project/project.h"
#include "model/files/spritescrambler.h"
#include "script/tables/compiledtables.h"
#include "script/tables/gamedatafile.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Red grows by 5 per column and green by 3 per row. At the sizes used here, up to 40 by 53, the
// values stay below 256 (39 * 5 = 195, 52 * 3 = 156) and no two pixels of a picture are equal, so
// a misplaced pixel shows in a comparison. The tone in blue tells pictures of one size apart.
PicturePtr numberedPicture(int width, int height, int tone)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 3, tone));
    return Picture::fromImage(image);
}

// Grain, as in a photograph: smaller as JPEG than as PNG.
PicturePtr grainyPicture()
{
    // The fixed seed gives the same grain on every call and every run, so the choice between PNG
    // and JPEG does not depend on chance.
    QRandomGenerator grain(1);
    QImage image(96, 96, QImage::Format_ARGB32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Values of 0 to 39 keep the channels at 139 or less, so none of them wraps.
            const int v = int(grain.bounded(40));
            image.setPixel(x, y, qRgb(100 + v, 120 + v / 2, 80 + v));
        }
    }
    return Picture::fromImage(image);
}

QVCardPtr cardWith(PicturePtr picture)
{
    auto card = std::make_shared<QVCard>();
    card->Picture = std::move(picture);
    return card;
}

// A null mask means a sprite without one; it reads back as an empty mask name.
QVSpritePtr spriteNamed(const QByteArray& name, PicturePtr picture, PicturePtr mask, bool scrambled)
{
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = name;
    sprite->MyPicture = std::move(picture);
    sprite->MyMask = std::move(mask);
    sprite->scrambled = scrambled;
    return sprite;
}

QVSoundPtr soundNamed(const QByteArray& name, const QByteArray& data)
{
    auto sound = std::make_shared<QVSound>();
    sound->name = name;
    sound->data = data;
    // With this flag off, the build is refused because of old-style System 7 sounds.
    sound->isQuickTimeSound = true;
    return sound;
}

// Two cards with equal pictures, a scrambled sprite with a mask, a plain
// sprite sharing the first card's picture, a sound, a method, a menu item.
Project gameProject()
{
    Project project;
    // Has to agree with the two cards appended below: the writer compares both and refuses 3
    // against 2.
    project.Settings.numcards = 2;
    project.Settings.AboutTXT = QStringLiteral("About");
    project.Settings.WindowSize = 4;
    project.Settings.begincard = 2;
    project.Settings.GameMenuName = QStringLiteral("Game");
    project.Settings.HasNewMenu = true;
    project.Settings.hidetitlebar = true;

    // The first card and the plain sprite hold this very object, while the second card gets a deep
    // copy with equal pixels. Sharing one file is thus tested both for one object and for equal
    // content.
    const PicturePtr shared = numberedPicture(40, 30, 7);
    auto first = cardWith(shared);
    first->NumButtons = 2;
    first->Buttons[1]->Caption = QStringLiteral("Go");
    // The script numbers 1 and 2 used in this project match the two scripts that compileTables()
    // enters.
    first->Buttons[1]->CompiledScript = 2;
    first->Buttons[1]->GoToCard = 2;
    auto area = std::make_shared<QVClickArea>();
    area->CompiledScript = 1;
    // Four different numbers, so a mix-up that touches the left edge or the height shows when
    // these are read back.
    area->left = 4;
    area->top = 5;
    area->width = 60;
    area->height = 70;
    first->ClickAreas.append(area);
    first->CompiledScripts[0] = 1;
    // Three different channels pin down the order in the file: red, green, blue as the bytes 1, 2,
    // 3.
    first->BGColor = QColor(1, 2, 3);
    first->PlaySound = "ding";
    project.Cards.append(first);
    project.Cards.append(cardWith(Picture::fromImage(shared->image().copy())));

    // Picture and mask have one size and differ in blue only, 90 against 0, so taking one for the
    // other fails the unscrambling test.
    project.Sprites.append(spriteNamed("secret", numberedPicture(37, 53, 90), numberedPicture(37, 53, 0), true));
    project.Sprites.append(spriteNamed("plain", shared, nullptr, false));

    // The length is given because the data holds a zero byte: 11 characters and three control
    // bytes make 14, where a plain C string would end after the 11.
    project.Sounds.append(soundNamed("ding", QByteArray("movie bytes\0\1\2", 14)));

    auto method = std::make_shared<QVMethod>();
    method->Name = "Twice";
    method->ReturnType = QVMethod::ReturnNumber;
    method->ParamsArr = {0, 1};
    method->compiledScript = 2;
    project.Methods.append(method);
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QStringLiteral("Hint");
    item->CommandKey = QStringLiteral("H");
    item->compiledScript = 1;
    project.GameMenuItems.push_back(item);
    return project;
}

QVScript scriptOf(std::vector<uint16_t> commands, std::vector<uint32_t> lists)
{
    QVScript script;
    // Has to come before the move below, after which commands no longer has its size. Each command
    // gets the line number 0.
    script.linenums.assign(commands.size(), 0);
    script.commands = std::move(commands);
    script.params = std::move(lists);
    return script;
}

// The two operands point to entry 0 of the number variables, x, and entry 0 of the number
// literals, 2. The list {0, 1} names these two operands, and every command of both scripts uses
// list 0.
void compileTables(CompiledTables& tables)
{
    tables.GetParamType(CompiledTables::NumberVariable, 0, 0);
    tables.GetParamType(CompiledTables::NumberLiteral, 0, 0);
    tables.GetNumberVariable("x");
    tables.GetNumberLiteral(2);
    QVParameters list;
    list.list = {0, 1};
    tables.GetParamsIndex(list);
    tables.GetScriptIndex(scriptOf({3}, {0}), false);
    tables.GetScriptIndex(scriptOf({3, 5}, {0, 0}), false);
    // Slots 0 and 20 are the first and the last of the 21 global scripts, so a section that is cut
    // short or shifted by one shows.
    tables.CompiledGlobalScripts()[0] = 1;
    tables.CompiledGlobalScripts()[20] = 2;
}

class GameDataFileTest : public ::testing::Test {
protected:
    GameDataFileTest() { compileTables(tables); }

    // Makes a new writer from the project and tables as they are now, so a test has to change them
    // before the call. A second call in one test writes to the same GAME.DAT.
    ProblemReport build(PictureExportSettings settings = {})
    {
        GameDataFile file(project, tables, settings);
        return file.WriteRaw(dataFile(), QStringLiteral("My Game"));
    }
    FolderItem dataFile() const { return FolderItem(folder.filePath(QStringLiteral("GAME.DAT"))); }
    // Lists plain files only. A folder named GAME.DAT does not count, which
    // AFailedWriteLeavesNothingBehind relies on.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    // Takes a name as the data file stores it, in UTF-8 bytes, so a picture or movie name that was
    // read back can be passed on directly.
    QByteArray contents(const QByteArray& name) const
    {
        QByteArray bytes;
        FolderItem(folder.filePath(QString::fromUtf8(name))).readAll(bytes);
        return bytes;
    }
    GameDataReader readBack() const
    {
        GameDataReader reader;
        const QString problem = reader.read(contents("GAME.DAT"));
        // ASSERT works only in functions that return void; a failed read is therefore recorded
        // here and the calling test goes on.
        EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
        return reader;
    }

    QTemporaryDir folder;
    Project project = gameProject();
    CompiledTables tables;
};

} // namespace

TEST_F(GameDataFileTest, EverySectionReadsBack)
{
    ASSERT_FALSE(build().found());
    const GameDataReader read = readBack();

    EXPECT_EQ(read.settings.numcards, 2);
    EXPECT_EQ(read.settings.gameName, "My Game");
    EXPECT_EQ(read.settings.windowFlags, "000");
    EXPECT_EQ(read.settings.about, "About");
    EXPECT_EQ(read.settings.windowSize, 4);
    EXPECT_EQ(read.settings.beginCard, 2);
    EXPECT_EQ(read.settings.menuFlags, "100");
    EXPECT_EQ(read.settings.menuName, "Game");
    EXPECT_EQ(read.settings.barFlags, "10");

    // The slots that compileTables() leaves alone are expected as 0.
    std::vector<uint32_t> globals(21, 0);
    globals[0] = 1;
    globals[20] = 2;
    EXPECT_EQ(read.globalScripts, globals);

    ASSERT_EQ(read.sprites.size(), 2u);
    EXPECT_EQ(read.sprites[0].name, "secret");
    EXPECT_TRUE(read.sprites[0].scrambled);
    EXPECT_FALSE(read.sprites[0].mask.isEmpty());
    EXPECT_EQ(read.sprites[1].name, "plain");
    EXPECT_FALSE(read.sprites[1].scrambled);
    EXPECT_EQ(read.sprites[1].mask, QByteArray());

    ASSERT_EQ(read.sounds.size(), 1u);
    EXPECT_EQ(read.sounds[0].name, "ding");
    EXPECT_TRUE(read.sounds[0].movie.endsWith(".mov"));
    // The data file holds only the movie's name. The bytes lie in a file of their own and must
    // survive with the zero byte among them.
    EXPECT_EQ(contents(read.sounds[0].movie), QByteArray("movie bytes\0\1\2", 14));

    ASSERT_EQ(read.cards.size(), 2u);
    const GameDataReader::Card& card = read.cards[0];
    EXPECT_EQ(card.flagsA, 0x20);
    EXPECT_EQ(card.scripts.size(), 17u);
    EXPECT_EQ(card.scripts[0], 1u);
    EXPECT_EQ(card.colour, QByteArray("\1\2\3"));
    // NumButtons is 2, so the second button is written too, though gameProject() sets nothing on
    // it. buttons[0] is the project's Buttons[1].
    ASSERT_EQ(card.buttons.size(), 2u);
    EXPECT_EQ(card.buttons[0].caption, "Go");
    EXPECT_EQ(card.buttons[0].script, 2u);
    EXPECT_EQ(card.buttons[0].goToCard, 2);
    ASSERT_EQ(card.clickAreas.size(), 1u);
    EXPECT_EQ(card.clickAreas[0].script, 1u);
    EXPECT_EQ(card.clickAreas[0].left, 4);
    EXPECT_EQ(card.clickAreas[0].height, 70);
    EXPECT_EQ(card.sound, "ding");

    ASSERT_EQ(read.methods.size(), 1u);
    EXPECT_EQ(read.methods[0].name, "Twice");
    EXPECT_EQ(read.methods[0].parameters, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(read.methods[0].returnKind, 1);
    EXPECT_EQ(read.methods[0].script, 2u);
    ASSERT_EQ(read.menu.size(), 1u);
    EXPECT_EQ(read.menu[0].text, "Hint");
    EXPECT_EQ(read.menu[0].key, "H");
    EXPECT_EQ(read.menu[0].script, 1u);

    EXPECT_EQ(read.tables.operands.size(), 2u);
    EXPECT_EQ(read.tables.lists, (std::vector<std::vector<uint32_t>>{{0, 1}}));
    EXPECT_EQ(read.tables.scripts.size(), 2u);
    EXPECT_EQ(read.tables.numberLiterals, std::vector<double>{2});
    // Variables read back as a mere count, literals with their values.
    EXPECT_EQ(read.tables.numberVariables, 1);
}

TEST_F(GameDataFileTest, EqualPicturesShareOneFile)
{
    ASSERT_FALSE(build().found());
    const GameDataReader read = readBack();
    const QByteArray name = read.cards[0].picture;
    EXPECT_TRUE(name.endsWith(".png"));
    EXPECT_EQ(read.cards[1].picture, name);
    EXPECT_EQ(read.sprites[1].picture, name);

    // The complete folder: five files, although the project has five pictures and a sound besides
    // the data file. A second copy of the shared picture would make it six.
    QStringList named = {QStringLiteral("GAME.DAT"), QString::fromUtf8(name),
                         QString::fromUtf8(read.sprites[0].picture), QString::fromUtf8(read.sprites[0].mask),
                         QString::fromUtf8(read.sounds[0].movie)};
    // files() comes sorted by name, while the list above follows the sections of the data file.
    named.sort();
    EXPECT_EQ(files(), named);
}

TEST_F(GameDataFileTest, AScrambledSpriteUnscramblesWithItsSeed)
{
    ASSERT_FALSE(build().found());
    // Copies the sprite, because the reader that readBack() returns is gone at the end of this
    // statement.
    const GameDataReader::Sprite sprite = readBack().sprites[0];
    EXPECT_TRUE(sprite.picture.endsWith(".png"));
    const PicturePtr stored = Picture::fromImage(QImage::fromData(contents(sprite.picture)));
    // The seed stored with the sprite is the whole key, a single word.
    const uint32_t key[] = {sprite.seed};
    EXPECT_EQ(SpriteScrambler::UnscramblePicture(*stored, key)->image(), project.Sprites[1]->MyPicture->image());
    // The mask is stored unscrambled and compared as it is. QImage counts images of different
    // formats as unequal, and a decoded PNG need not be ARGB32, hence the conversion.
    const QImage mask = QImage::fromData(contents(sprite.mask)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(mask, project.Sprites[1]->MyMask->image());
}

TEST_F(GameDataFileTest, JpegOnlyWhereTheDialogAllowsIt)
{
    for (const QVSpritePtr& sprite : project.Sprites)
        sprite->MyPicture = grainyPicture();
    // The mask gets the same grain, and so the picture's new size of 96 by 96. As JPEG would be
    // smaller here too, its .png ending shows that masks are kept out of JPEG whatever the size.
    project.Sprites[1]->MyMask = grainyPicture();
    project.Cards[2]->Picture = grainyPicture();

    ASSERT_FALSE(build().found());
    GameDataReader read = readBack();
    EXPECT_TRUE(read.sprites[0].picture.endsWith(".png"));  // scrambled
    EXPECT_TRUE(read.sprites[0].mask.endsWith(".png"));
    EXPECT_TRUE(read.sprites[1].picture.endsWith(".jpg"));
    EXPECT_TRUE(read.cards[1].picture.endsWith(".jpg"));

    // The same project with JPEG switched off: the pictures that were .jpg before must now be
    // .png. The data file is overwritten, so it has to be read again for the new names.
    ASSERT_FALSE(build(PictureExportSettings{false, 1024}).found());
    read = readBack();
    EXPECT_TRUE(read.sprites[1].picture.endsWith(".png"));
    EXPECT_TRUE(read.cards[1].picture.endsWith(".png"));
}

TEST_F(GameDataFileTest, ProjectsThatDoNotFitAreRefusedBeforeAnyFile)
{
    struct Case {
        const char* name;
        std::function<void(Project&)> change;
        // Compared as the beginning of the reported message, which may go on after it.
        QString message;
    };
    // The numeric cases go just past a limit: 256 where one byte ends at 255, 0x1000000 = 16777216
    // where three bytes end at 16777215, and -1 below 0. The card count claims 3 where there are
    // 2.
    const Case cases[] = {
        {"empty sound", [](Project& p) { p.Sounds.append(soundNamed("hush", {})); },
         QStringLiteral("Zero length sound \"hush\". Write failed.")},
        {"system sound", [](Project& p) { p.Sounds[1]->isQuickTimeSound = false; },
         QStringLiteral("This project contains old-style System 7 sounds, which are no longer supported.")},
        {"long sprite name", [](Project& p) { p.Sprites[2]->Name = QByteArray(256, 'n'); },
         QStringLiteral("Sprite 2: the name is longer than 255 bytes.")},
        {"too many click areas",
         [](Project& p) {
             // gameProject() gives the first card one click area already, so 255 more make 256.
             for (int i = 0; i < 255; ++i)
                 p.Cards[1]->ClickAreas.append(std::make_shared<QVClickArea>());
         },
         QStringLiteral("Card 1: there are 256 click areas, more than 255.")},
        {"button script number",
         [](Project& p) { p.Cards[1]->Buttons[2]->CompiledScript = 0x1000000; },
         QStringLiteral("Card 1, Button 2: the compiled script number 16777216 is not 0 to 16777215.")},
        {"negative click area edge", [](Project& p) { p.Cards[1]->ClickAreas[1]->left = -1; },
         QStringLiteral("Card 1, Click-Area 1: the left edge -1 is not 0 to 65535.")},
        {"method parameters", [](Project& p) { p.Methods[1]->ParamsArr.assign(256, 0); },
         QStringLiteral("Method 1: there are 256 parameters, more than 255.")},
        {"menu items",
         [](Project& p) { p.GameMenuItems.resize(256, p.GameMenuItems.front()); },
         QStringLiteral("Game menu: there are 256 items, more than 255.")},
        {"card count", [](Project& p) { p.Settings.numcards = 3; },
         QStringLiteral("Game settings: the card count 3 differs from the 2 cards of the project.")},
    };
    for (const Case& c : cases) {
        // Starts afresh, so the change of one case does not carry over into the next.
        project = gameProject();
        c.change(project);
        const ProblemReport problem = build();
        EXPECT_TRUE(problem.message.startsWith(c.message)) << c.name << ": " << qPrintable(problem.message);
        // Only the empty sound goes to the plain message box.
        EXPECT_EQ(problem.plain, std::string_view(c.name) == "empty sound") << c.name;
        // Not even a picture may be written before the checks are through. The cases share one
        // folder, so a file left by one would fail the later ones as well.
        EXPECT_TRUE(files().isEmpty()) << c.name;
    }
}

TEST_F(GameDataFileTest, TablesThatDoNotFitAreRefusedBeforeAnyFile)
{
    // The decimal texts all differ, so equal literals cannot be merged. 65536 is one more than a
    // 16-bit count can hold.
    for (int i = 0; i < 65536; ++i)
        tables.GetStringLiteral(QByteArray::number(i));
    const ProblemReport problem = build();
    EXPECT_EQ(problem.message, QStringLiteral("Too many string literals. The game can't be built."));
    EXPECT_EQ(problem.explanation, QStringLiteral("The game was not built."));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(GameDataFileTest, AFailedWriteLeavesNothingBehind)
{
    // A folder under the data file's name keeps that file from being created, while pictures and
    // the movie can still be written beside it; these must be gone afterwards.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("GAME.DAT")));
    EXPECT_EQ(build().message, QStringLiteral("Could not write the game data file."));
    EXPECT_TRUE(files().isEmpty());

    // In a folder that does not exist the picture is what fails, which shows that pictures are
    // written before the data file.
    GameDataFile file(project, tables, {});
    EXPECT_EQ(file.WriteRaw(FolderItem(folder.filePath(QStringLiteral("gone/GAME.DAT"))), QStringLiteral("G")).message,
              QStringLiteral("Could not write a picture file of the game."));
}

// The disk takes only the first bytes of the data file: the build fails and
// leaves no data file that looks whole.
TEST_F(GameDataFileTest, ADataFileTheDiskCannotHoldIsAFailure)
{
    // Picture files would run into the 64 byte limit first and give the picture message instead.
    // The movie may stay, as its 14 bytes fit.
    for (const QVCardPtr& card : project.Cards)
        card->Picture.reset();
    project.Sprites.clear();
    ProblemReport problem;
    {
        // Lives only for this block, so it is destroyed before the checks below run.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.ok());
        problem = build();
    }
    EXPECT_EQ(problem.message, QStringLiteral("Could not write the game data file."));
    EXPECT_TRUE(problem.explanation.endsWith(QStringLiteral("GAME.DAT: File too large")))
        << problem.explanation.toStdString();
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
}
