/*
 * Checks the geometry and starting state of a newly made game window: its size, picture, text
 * field and buttons for each window size code, its title bar, its timers and the folder its script
 * files resolve against. The settings are changed in the fixture's setup before Window::make,
 * because the window takes its layout from them as it opens. Most cases therefore make a window of
 * their own, look at it while it is still hidden, and delete it before the next. FixButtons then
 * rearranges the button rows for a given count.
 */
#include "gamefixture.h"

#include "framework/core/timer.h"
#include "model/project/gamemethods.h"
#include "player/game/gametextfield.h"
#include "support/openwindow.h"

#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Asks isHidden rather than isVisible because the window itself is not shown: isVisible would be
// false for every button, while isHidden tells whether the button was hidden itself.
bool anyButtonShown(const GameWindow& window)
{
    for (size_t i = 0; i < GameWindow::ButtonCount; ++i)
        if (!window.GameButton(i)->isHidden())
            return true;
    return false;
}

// Not the opposite of anyButtonShown: with some buttons hidden and others not, this is false and
// the other true. The layout test thus demands all or none.
bool allButtonsShown(const GameWindow& window)
{
    for (size_t i = 0; i < GameWindow::ButtonCount; ++i)
        if (window.GameButton(i)->isHidden())
            return false;
    return true;
}

} // namespace

using GameWindowLayout = GameFixture;

TEST_F(GameWindowLayout, OpeningSizesTheWindowPictureAndTextByWindowSizeCode)
{
    struct Case {
        int32_t code;
        // The field starts at half the width plus 4 and is half the width less 10, so 508 gives
        // 258 and 244; its height is the window's less 72. In codes 0 to 3 the picture gives up 70
        // to the button rows, as in 295 - 70 = 225, while codes 4 to 9 use the full height.
        int width, height, pictureHeight, fieldLeft, fieldWidth, fieldHeight;
        bool buttons;
    };
    // The last row pair lies outside the codes. -1 is laid out just like code 1, while 10 gets the
    // size of code 1 but a picture height of 0 and no buttons.
    const Case cases[] = {
        {0, 508, 295, 225, 258, 244, 223, true},    {1, 550, 361, 291, 279, 265, 289, true},
        {2, 638, 385, 315, 323, 309, 313, true},    {3, 800, 431, 361, 404, 390, 359, true},
        {4, 640, 480, 480, 324, 310, 408, false},   {5, 800, 600, 600, 404, 390, 528, false},
        {6, 1024, 768, 768, 516, 502, 696, false},  {7, 640, 400, 400, 324, 310, 328, false},
        {8, 800, 500, 500, 404, 390, 428, false},   {9, 1024, 640, 640, 516, 502, 568, false},
        {-1, 550, 361, 291, 279, 265, 289, true},   {10, 550, 361, 0, 279, 265, 289, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        setup.project->Settings.WindowSize = c.code;
        GameWindow* w = Window::make<GameWindow>(setup);
        EXPECT_EQ(w->Width(), c.width);
        EXPECT_EQ(w->Height(), c.height);
        EXPECT_EQ(w->PictureHeight(), c.pictureHeight);
        EXPECT_EQ(w->GameField()->x(), c.fieldLeft);
        EXPECT_EQ(w->GameField()->y(), 6);
        EXPECT_EQ(w->GameField()->width(), c.fieldWidth);
        EXPECT_EQ(w->GameField()->height(), c.fieldHeight);
        if (c.buttons)
            EXPECT_TRUE(allButtonsShown(*w));
        else
            EXPECT_FALSE(anyButtonShown(*w));
        // Opening lays the window out without showing it.
        EXPECT_TRUE(w->isHidden());
        delete w;
    }
}

TEST_F(GameWindowLayout, OpeningStartsFromFreshState)
{
    start();
    EXPECT_EQ(window->card(), 0);
    // Card 0 stands for no card, so there is no current card object until one is shown.
    EXPECT_EQ(window->CurrentCard(), nullptr);
    EXPECT_EQ(window->session().state.GameSprites.size(), 1001u);
    EXPECT_EQ(window->session().Cards.count(), 3);
    EXPECT_EQ(window->session().Cards[2], setup.project->Cards[2]);
    EXPECT_EQ(existingWindow<GameWindow>(), window);
    // Both timers exist from the start but stay off until something sets them going.
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(window->ScriptTimer()->mode(), Timer::Mode::Off);
}

TEST_F(GameWindowLayout, ButtonsArePlacedForTheirCountAndTheWindowHeightFollows)
{
    // Lefts and tops before the offsets of the size code; -1 marks a hidden button.
    struct Place {
        int left, top;
    };
    struct Case {
        int32_t count;
        // Also before the offset. Code 0 has a height offset of -66 and code 3 one of 70, so 361
        // becomes 295 or 431.
        int height;
        Place places[8];
    };
    const Place hidden{-1, -1};
    // With a count of 0 the window is 60 lower but no button is hidden: the rows start at 303,
    // below the height of 301, so they lie outside the window. With 4, a single button stands in
    // the middle of the upper row and three in the lower.
    const Case cases[] = {
        {0, 301, {{5, 303}, {142, 303}, {279, 303}, {416, 303}, {5, 333}, {142, 333}, {279, 333}, {416, 333}}},
        {2, 361, {{142, 303}, {279, 303}, hidden, hidden, hidden, hidden, hidden, hidden}},
        {3, 361, {{70, 303}, {210, 303}, {350, 303}, hidden, hidden, hidden, hidden, hidden}},
        {4, 361, {{210, 303}, {70, 333}, {210, 333}, {350, 333}, hidden, hidden, hidden, hidden}},
        {6, 361, {{70, 303}, {210, 303}, {350, 303}, {70, 333}, {210, 333}, {350, 333}, hidden, hidden}},
        {8, 361, {{5, 303}, {142, 303}, {279, 303}, {416, 303}, {5, 333}, {142, 333}, {279, 333}, {416, 333}}},
    };
    for (int32_t code : {0, 3}) {
        // The offsets come from the same functions for every case here; the next test repeats some
        // positions as plain numbers, so an error in the offsets would not pass unseen.
        const int wo = GameMethods::GetWidthOffset(code);
        const int ho = GameMethods::GetHeightOffset(code);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << c.count << " buttons");
            setup.project->Settings.WindowSize = code;
            // A new window for each count, so positions left by the previous count can't satisfy
            // this one.
            GameWindow* w = Window::make<GameWindow>(setup);
            w->FixButtons(c.count);
            EXPECT_EQ(w->Height(), c.height + ho);
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(i);
                const Place& p = c.places[i];
                EXPECT_EQ(w->GameButton(size_t(i))->isHidden(), p.left < 0);
                if (p.left >= 0) {
                    EXPECT_EQ(w->GameButton(size_t(i))->pos(), QPoint(p.left + wo, p.top + ho));
                }
            }
            delete w;
        }
    }
}

TEST_F(GameWindowLayout, ExamplesFromBothEndsOfTheButtonTable)
{
    setup.project->Settings.WindowSize = 3;
    GameWindow* w = Window::make<GameWindow>(setup);
    w->FixButtons(6);
    EXPECT_EQ(w->Height(), 431);
    // Code 3 shifts the buttons by 125 across and 70 down: 70 + 125 = 195 for the first, and the
    // rows at 303 and 333 land on 373 and 403.
    const int lefts[3] = {195, 335, 475};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w->GameButton(size_t(i))->x(), lefts[i % 3]);
        EXPECT_EQ(w->GameButton(size_t(i))->y(), i < 3 ? 373 : 403);
    }
    delete w;

    setup.project->Settings.WindowSize = 0;
    w = Window::make<GameWindow>(setup);
    w->FixButtons(0);
    // No buttons with the smallest size: 301 - 66 = 235.
    EXPECT_EQ(w->Height(), 235);
    delete w;
}

TEST_F(GameWindowLayout, ThreeButtonCardKeepsTheFourthReadyInTheLowerRow)
{
    setup.project->Settings.WindowSize = 2;
    GameWindow* w = Window::make<GameWindow>(setup);
    w->FixButtons(3);
    // The fourth button is hidden at this count but is placed all the same. The size code 2 adds
    // 44 and 24, which makes (460, 357).
    EXPECT_EQ(w->GameButton(3)->pos(), QPoint(44 + 416, 24 + 333));
    delete w;
}

TEST_F(GameWindowLayout, FixedSizeCodesLeaveButtonsAndHeightAlone)
{
    setup.project->Settings.WindowSize = 6;
    GameWindow* w = Window::make<GameWindow>(setup);
    // Taken after opening, so the comparison shows that FixButtons itself moved nothing. The
    // height must stay 768 as well.
    const QPoint before = w->GameButton(0)->pos();
    w->FixButtons(2);
    EXPECT_EQ(w->Height(), 768);
    EXPECT_EQ(w->GameButton(0)->pos(), before);
    delete w;
}

TEST_F(GameWindowLayout, ScriptFilesResolveAgainstTheProjectFolderOrTheUsersDataFolder)
{
    QTemporaryDir folder;
    const FolderItem saved(folder.filePath(QStringLiteral("Quest.qvproj")));
    // The file has to exist on disk, because only a document that is really there makes its folder
    // the root.
    ASSERT_TRUE(saved.writeAll("project"));
    const FolderItem dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const struct {
        const char* name;
        // A default FolderItem stands for a project never saved; the deleted one has a path in the
        // same folder but no file, and falls back to the data folder too.
        FolderItem document;
        FolderItem root;
    } cases[] = {
        {"saved", saved, FolderItem(folder.path())},
        {"untitled", FolderItem(), dataFolder},
        {"deleted since", FolderItem(folder.filePath(QStringLiteral("Gone.qvproj"))), dataFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup.project->MyDocument = c.document;
        GameWindow* w = Window::make<GameWindow>(setup);
        EXPECT_EQ(w->session().RootFolder, c.root);
        delete w;
    }
}

// A user whose data folder was never made: an untitled game's first
// OPENOUTFILE must still create its file.
TEST_F(GameWindowLayout, AnUntitledGamesFolderExistsWhenTheGameStarts)
{
    QTemporaryDir home;
    // Points HOME at the temporary folder. The old value is read by the member initialiser, before
    // the constructor body overwrites it, and the destructor puts it back even when an ASSERT
    // leaves the test early. Being declared after the temporary folder, it is undone before that
    // folder is removed.
    const struct HomeFor {
        QByteArray previous = qgetenv("HOME");
        explicit HomeFor(const QString& path) { qputenv("HOME", QFile::encodeName(path)); }
        ~HomeFor() { qputenv("HOME", previous); }
    } homeForTheTest(home.path());
    const FolderItem dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Stops the test if the platform takes the data folder from somewhere other than HOME, before
    // a window is made that would create it there.
    ASSERT_TRUE(dataFolder.path().startsWith(home.path()));
    ASSERT_FALSE(dataFolder.Exists());

    setup.project->MyDocument = FolderItem();
    GameWindow* w = Window::make<GameWindow>(setup);
    EXPECT_EQ(w->session().RootFolder, dataFolder);
    EXPECT_TRUE(dataFolder.Exists());
    // A bare file name resolves inside the root folder, so the write succeeds only if that folder
    // has been made.
    const FolderItem file = w->session().SpecialGetFolderItem(QStringLiteral("x.txt"));
    EXPECT_TRUE(file.writeAll("made"));
    delete w;
}

TEST_F(GameWindowLayout, GameWindowHasNoCloseBoxAndNoTitleBarWhenTheGameHidesIt)
{
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        // The flags are looked at on a new window, so the setting must be in place before it is
        // made. The close box is missing in both cases; only the frame follows the setting.
        setup.project->Settings.hidetitlebar = hidden;
        GameWindow* w = Window::make<GameWindow>(setup);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(w->windowFlags().testFlag(Qt::FramelessWindowHint), hidden);
        delete w;
    }
}
