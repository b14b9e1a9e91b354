#include "framework/core/numbers.h"
#include "model/project/qvbutton.h"
#include "player/playerprocess.h"
#include "script/compiledgame.h"
#include "support/eventually.h"
#include "support/keyboardlayout.h"
#include "support/otherprogram.h"
#include "support/wavbytes.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using XInput::xdotool;

// A game built as a Windows game into a folder of its own and played by the
// program on the test's X server, which gets its keys and clicks from
// xdotool. The first card's Open Card script tells that the card is shown.
struct PlayedGame {
    // Open Card's lines that tell the card shown.
    static QByteArray shown()
    {
        return CompiledGame::lines(
            {"OPENOUTFILE 2, \"shown.txt\"", "FILEWRITELINE 2, STR$(CURRENTCARD)", "CLOSEOUTFILE 2"});
    }

    PlayedGame() { card().Scripts[0] = shown(); }

    QVCard& card() { return *game.project->Cards[1]; }

    // Writes the game, starts the program, and waits until the first card is
    // shown and its Open Card script has run. The game's window, or nothing.
    QString play()
    {
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Resources")));
        game.write(FolderItem(folder.filePath(QStringLiteral("Resources/GAME.DAT"))));
        player.start({folder.path()});
        const QString window = shownWindow(QStringLiteral(" - Card 1$"));
        return !window.isEmpty() && shows(1) ? window : QString();
    }

    // Waits until the program shows a window whose title matches the pattern.
    // That window, or nothing.
    QString shownWindow(const QString& title)
    {
        QString window;
        const bool found = eventually([&] {
            window = XWindows::windowsOf(player.processId(), title).value(0);
            return !window.isEmpty();
        });
        return found ? window : QString();
    }

    // Waits until the card's Open Card script has told it is shown.
    bool shows(int card)
    {
        return eventually([&] {
            QByteArray told;
            return FolderItem(folder.filePath(QStringLiteral("shown.txt"))).readAll(told) &&
                   told == QByteArray::number(card) + '\r';
        });
    }

    // What the game wrote once it quit.
    QByteArray results()
    {
        player.finish(60000);
        QByteArray bytes;
        FolderItem(folder.filePath(QStringLiteral("results.txt"))).readAll(bytes);
        return bytes;
    }

    CompiledGame game;
    QTemporaryDir folder;
    PlayerProcess player;
};

// Every key reaches Key Down as it comes, on a card with buttons, one
// without, and one whose picture takes the text field's place ("n" goes to
// the next card); no card button takes the focus or Space. On the last card
// INPUT opens an entry: the keys go to the text field, and Return ends it.
TEST(StandalonePlayerInput, EveryKeyReachesKeyDownAndReturnEndsAnEntry)
{
    PlayedGame played;
    Project& project = *played.game.project;
    project.Settings.numcards = 4;
    for (int n = 3; n <= 4; ++n) {
        auto card = std::make_shared<QVCard>();
        card->Picture = CompiledGame::gradient(64, 48, 40);
        project.Cards.append(card);
    }
    const int buttons[] = {2, 0, 2, 2};
    for (int n = 1; n <= 4; ++n) {
        QVCard& card = *project.Cards[n];
        card.NumButtons = buttons[n - 1];
        card.WidePicture = n == 3;
        for (int i = 1; i <= 2; ++i) {
            QVButton& button = *card.Buttons[i];
            button.Caption = QStringLiteral("Button %1").arg(i);
            button.Visible = button.Enabled = true;
            button.GoToCard = 0;
            button.Script = "LET keys$ = keys$ + \"button \"";
        }
    }
    for (int n = 2; n <= 4; ++n)
        project.Cards[n]->Scripts[0] = (n == 4 ? QByteArray("INPUT\r") : QByteArray()) + PlayedGame::shown();
    project.Cards[4]->Scripts[14] = CompiledGame::lines(
        {"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, keys$ + INPUT$", "CLOSEOUTFILE 1", "QUIT"});
    project.GlobalScripts[2] = CompiledGame::lines({"IF KEY$ = \"n\" THEN", "  LET keys$ = keys$ + \"| \"",
                                                    "  GOTOCARD CURRENTCARD + 1", "ELSE",
                                                    "  LET keys$ = keys$ + STR$(ASC(KEY$)) + \" \"", "END IF"});

    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    ASSERT_TRUE(XInput::focus(window));
    // Each card's keys once it is shown: keys that come during a card change
    // reach the card that is shown then.
    const char* const keys[] = {"space Tab Left Right Up Down Return a n", "space Tab Left Right Up Down Return n",
                                "Down space Tab Up Return n", "h i space Return"};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(played.shows(n));
        ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                            QString::fromLatin1(keys[n - 1]).split(QLatin1Char(' '))));
    }
    EXPECT_EQ(played.results(), QByteArray("32 9 28 29 30 31 13 97 | 32 9 28 29 30 31 13 | 31 32 9 30 13 | hi \r"))
        << played.player.errors.toStdString();
    EXPECT_EQ(played.player.exitCode, 0);
}

// Tab with Shift, Ctrl or both reaches Key Down as Tab does, and Ctrl chords
// of keys that are no letters reach it as their keys, with SHIFTKEY and
// CONTROLKEY as held: on a card whose picture takes the text field's place
// (the window has the keyboard) and on one with the field. Once INPUT has
// opened an entry no key reaches Key Down: the chords type nothing, Tab and
// Shift+Tab type a tab, and Ctrl+Q still quits.
TEST(StandalonePlayerInput, TabAndCtrlChordsReachKeyDownButNotAnEntry)
{
    PlayedGame played;
    Project& project = *played.game.project;
    project.Cards[1]->WidePicture = true;
    project.Cards[2]->Scripts[0] = PlayedGame::shown();
    project.Cards[2]->Scripts[14] =
        CompiledGame::lines({"OPENOUTFILE 2, \"entry.txt\"", "FILEWRITELINE 2, INPUT$", "CLOSEOUTFILE 2"});
    project.GlobalScripts[2] = CompiledGame::lines(
        {"LET keys$ = keys$ + STR$(ASC(KEY$)) + \":\" + STR$(CONTROLKEY) + STR$(SHIFTKEY) + \" \"",
         "OPENOUTFILE 1, \"keys.txt\"", "FILEWRITELINE 1, keys$", "CLOSEOUTFILE 1",
         "IF KEY$ = \"n\" THEN GOTOCARD CURRENTCARD + 1", "IF KEY$ = \"i\" THEN INPUT"});
    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    ASSERT_TRUE(XInput::focus(window));

    const auto told = [&] {
        QByteArray keys;
        FolderItem(played.folder.filePath(QStringLiteral("keys.txt"))).readAll(keys);
        return keys;
    };
    QByteArray logged;
    const auto logs = [&](const QByteArray& keys) {
        logged += keys;
        return eventually([&] { return told() == logged + '\r'; });
    };
    const struct {
        const char* held; // xdotool's names of the modifiers held down
        const char* key;
        const char* logged; // ASC(KEY$):CONTROLKEY SHIFTKEY
    } chords[] = {
        {"", "Tab", "9:00 "},
        {"shift", "Tab", "9:01 "},
        {"ctrl", "Tab", "9:10 "},
        {"ctrl shift", "Tab", "9:11 "},
        {"ctrl", "3", "51:10 "},
        {"ctrl", "minus", "45:10 "},
        {"ctrl", "space", "32:10 "},
        {"ctrl", "bracketleft", "91:10 "},
        {"ctrl shift", "2", "64:11 "},
        {"ctrl", "Escape", "27:10 "},
    };
    for (int card = 1; card <= 2; ++card) {
        ASSERT_TRUE(played.shows(card));
        for (const auto& c : chords) {
            SCOPED_TRACE(std::to_string(card) + " " + c.held + " " + c.key);
            const QStringList held = QString::fromLatin1(c.held).split(u' ', Qt::SkipEmptyParts);
            // The modifiers are read as the script runs: held until it has.
            ASSERT_TRUE(held.isEmpty() || xdotool(QStringList{QStringLiteral("keydown")} + held));
            const auto release = qScopeGuard([&] {
                if (!held.isEmpty())
                    xdotool(QStringList{QStringLiteral("keyup")} + held);
            });
            ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(c.key)}));
            ASSERT_TRUE(logs(c.logged)) << told().toStdString();
        }
        ASSERT_TRUE(xdotool({QStringLiteral("key"), card == 1 ? QStringLiteral("n") : QStringLiteral("i")}));
        ASSERT_TRUE(logs(card == 1 ? "110:00 " : "105:00 ")) << told().toStdString();
    }

    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                        QStringLiteral("o ctrl+3 ctrl+minus ctrl+space ctrl+bracketleft ctrl+shift+2 ctrl+Tab "
                                       "ctrl+Escape Escape Tab shift+Tab ctrl+shift+Tab k Return i")
                            .split(u' ')));
    // Ctrl+Q only once that Key Down has read the modifiers.
    ASSERT_TRUE(logs("105:00 ")) << told().toStdString();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    played.player.finish(60000);
    EXPECT_EQ(played.player.exitCode, 0) << played.player.errors.toStdString();
    QByteArray entry;
    EXPECT_TRUE(FolderItem(played.folder.filePath(QStringLiteral("entry.txt"))).readAll(entry));
    EXPECT_EQ(entry, QByteArray("o\t\tk\r"));
    EXPECT_EQ(told(), logged + '\r');
}

// Under a German layout, ´ then e and ^ then a reach Key Down as é and â, as
// those letters typed on keys of their own do: on a card with the text field
// and on one whose picture takes its place. In an entry they are typed.
TEST(StandalonePlayerInput, LettersComposedWithDeadKeysReachKeyDownAndAnEntry)
{
    // The layout is the whole server's: tests typing beside this one on a
    // shared server would type under it.
    if (qEnvironmentVariableIsEmpty("VIRIRIV_OWN_X_SERVER"))
        GTEST_SKIP() << "changes the keyboard layout of the X server: runs on a server of its own";
    const KeyboardLayout german(QStringLiteral("de"));
    ASSERT_TRUE(german.set());
    PlayedGame played;
    // A locale whose compose table has the dead keys, and the X input method of every Qt program.
    played.player.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                                 {QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose")}};
    Project& project = *played.game.project;
    project.Settings.numcards = 3;
    project.Cards.append(std::make_shared<QVCard>());
    for (int n = 2; n <= 3; ++n) {
        QVCard& card = *project.Cards[n];
        card.WidePicture = n == 2;
        card.Scripts[0] = (n == 3 ? QByteArray("INPUT\r") : QByteArray()) + PlayedGame::shown();
    }
    project.Cards[3]->Scripts[14] = CompiledGame::lines(
        {"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, keys$ + \"| \" + INPUT$", "CLOSEOUTFILE 1", "QUIT"});
    // x tells that the game has the keyboard: a dead key read in the same
    // pass as the window's focus comes before Qt has moved its input method there.
    project.GlobalScripts[2] = CompiledGame::lines(
        {"IF KEY$ = \"x\" THEN", "  OPENOUTFILE 3, \"typing.txt\"", "  CLOSEOUTFILE 3", "ELSE",
         "  IF KEY$ = \"n\" THEN", "    GOTOCARD CURRENTCARD + 1", "  ELSE", "    LET keys$ = keys$ + KEY$ + \" \"",
         "  END IF", "END IF"});

    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    ASSERT_TRUE(XInput::focus(window));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return QFile::exists(played.folder.filePath(QStringLiteral("typing.txt"))); }));
    const char* const keys[] = {"dead_acute e dead_circumflex a n", "dead_acute e n",
                                "dead_acute e dead_circumflex a Return"};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(played.shows(n));
        ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                            QString::fromLatin1(keys[n - 1]).split(QLatin1Char(' '))));
    }
    EXPECT_EQ(played.results(), QByteArray("\xC3\xA9 \xC3\xA2 \xC3\xA9 | \xC3\xA9\xC3\xA2\r"))
        << played.player.errors.toStdString();
    EXPECT_EQ(played.player.exitCode, 0);
}

// What the player types after a printed word of any length, with or without
// a prompt after it, is what INPUT$ holds.
TEST(StandalonePlayerInput, AnEntryAfterALongPrintedWordTakesWhatIsTyped)
{
    // The word: eight letters doubled as often as the loop runs.
    const struct {
        const char* doublings;
        const char* prompt;
    } cases[] = {
        {"FOR I = 1 TO 1", "PRINT \"Name?\";"}, {"FOR I = 1 TO 7", ""}, {"FOR I = 1 TO 7", "PRINT \"Name?\";"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.doublings) + " " + c.prompt);
        PlayedGame played;
        QVCard& card = played.card();
        card.Scripts[0] = CompiledGame::lines({"LET W$ = \"abcdefgh\"", c.doublings,
                                               "  LET W$ = W$ + W$", "NEXT", "PRINT W$", c.prompt, "INPUT"}) +
                          '\r' + PlayedGame::shown();
        card.Scripts[14] = CompiledGame::lines(
            {"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, INPUT$", "CLOSEOUTFILE 1", "QUIT"});
        const QString window = played.play();
        ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
        ASSERT_TRUE(XInput::focus(window));
        ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                            QStringLiteral("h e l l o Return").split(QLatin1Char(' '))));
        EXPECT_EQ(played.results(), QByteArray("hello\r")) << played.player.errors.toStdString();
    }
}

// Select All and Copy in the text window put on the clipboard the text the
// game showed there, a long word as it is.
TEST(StandalonePlayerInput, CopyInTheTextWindowTakesTheShownText)
{
    PlayedGame played;
    played.card().Scripts[0] =
        CompiledGame::lines({"LET W$ = \"abcdefgh\"", "FOR I = 1 TO 7", "  LET W$ = W$ + W$", "NEXT",
                             "TEXTWINDOW \"Story\", \"Once \" + W$"}) +
        '\r' + PlayedGame::shown();
    QGuiApplication::clipboard()->clear();
    ASSERT_FALSE(played.play().isEmpty()) << played.player.errors.toStdString();
    const QString story = played.shownWindow(QStringLiteral("^Story$"));
    ASSERT_FALSE(story.isEmpty());
    ASSERT_TRUE(XInput::focus(story));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                         QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    const QString copied = QStringLiteral("Once ") + QStringLiteral("abcdefgh").repeated(128);
    EXPECT_TRUE(eventually([&] { return QGuiApplication::clipboard()->text() == copied; }))
        << QGuiApplication::clipboard()->text().size();
}

using XWindows::focusedWindow;

// Waits until a window of the player other than the game's has the
// keyboard: an alert or a box the game opened (not the root window, which
// holds the keyboard for a moment where no window manager runs). That
// window, or nothing.
QString awaitDialog(const PlayedGame& played, const QString& game)
{
    QString dialog;
    const bool opened = eventually([&] {
        dialog = focusedWindow();
        return !dialog.isEmpty() && dialog != game && XWindows::processOf(dialog) == played.player.processId() &&
               XWindows::geometry(dialog).isValid();
    });
    return opened ? dialog : QString();
}

// Waits until the window has kept the keyboard for ten readings in a row: a
// window manager may hand the game's window the keyboard for a moment after
// a dialog over it took it, and a key sent then goes to a window the dialog
// blocks.
bool keepsKeyboard(const QString& window)
{
    int readings = 0;
    return eventually([&] {
        readings = focusedWindow() == window ? readings + 1 : 0;
        return readings >= 10;
    });
}

// The window manager's frame around the window, top edge: its title bar.
int frameTop(const QString& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(10000))
        return -1;
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QList<QByteArray> extents = xprop.readAllStandardOutput().split('=').value(1).split(',');
    return extents.size() == 4 ? extents[2].trimmed().toInt() : -1;
}

// With or without a window manager, the game window takes the keyboard as it
// opens, and again when an alert and the about box close: the command keys
// choose New, Open, Save, Help, the game menu's own item and Quit, and never
// reach Key Down. The about box is a dialog of its own size with no menu bar,
// framed with a title bar by a window manager.
TEST(StandalonePlayerInput, CommandKeysChooseTheirItemsAsTheGameOpensAndAfterEachDialog)
{
    PlayedGame played;
    played.player.dialogsOnScreen = true;
    Project& project = *played.game.project;
    project.Settings.HasNewMenu = true;
    project.Settings.HasOpenSaveMenus = true;
    project.Settings.HasGameMenu = true;
    project.Settings.AboutTXT.clear();
    project.GameMenuItems[0]->script = "LET keys$ = keys$ + \"game \"";
    const std::pair<int, const char*> menus[] = {{14, "new"}, {15, "open"}, {16, "save"}, {18, "help"}};
    for (const auto& [event, word] : menus)
        project.GlobalScripts[size_t(event)] = "LET keys$ = keys$ + \"" + QByteArray(word) + " \"";
    project.GlobalScripts[17] =
        CompiledGame::lines({"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, keys$", "CLOSEOUTFILE 1"});
    project.GlobalScripts[2] = CompiledGame::lines(
        {"LET keys$ = keys$ + STR$(ASC(KEY$)) + \" \"", "IF KEY$ = \"a\" THEN", "  NOTEALERT \"Hello\"", "END IF",
         "IF KEY$ = \"b\" THEN", "  ABOUTWINDOW", "END IF"});

    // The pointer away from the window: no key reaches it for lying under the pointer.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    const auto keys = [](const char* typed) {
        return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")}
                       + QString::fromLatin1(typed).split(QLatin1Char(' ')));
    };
    ASSERT_TRUE(eventually([&] { return focusedWindow() == window; }));
    ASSERT_TRUE(keys("ctrl+n ctrl+o a"));

    const QString alert = awaitDialog(played, window);
    ASSERT_FALSE(alert.isEmpty());
    ASSERT_TRUE(keys("Return"));
    ASSERT_TRUE(eventually([&] { return focusedWindow() == window; }));
    ASSERT_TRUE(keys("ctrl+s ctrl+question b"));

    const QString about = awaitDialog(played, window);
    ASSERT_FALSE(about.isEmpty());
    const QRect box = XWindows::geometry(about);
    EXPECT_EQ(box.width(), 320);
    EXPECT_EQ(box.height(), 96);
    if (XWindows::windowManagerRuns()) {
        EXPECT_GT(frameTop(about), 0);
    }
    // OK sits 56 pixels down, in the middle.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), about, QStringLiteral("160"),
                         QStringLiteral("66"), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(eventually([&] { return focusedWindow() == window; }));
    ASSERT_TRUE(keys("ctrl+h ctrl+q"));

    EXPECT_EQ(played.results(), QByteArray("new open 97 save help 98 game \r")) << played.player.errors.toStdString();
    EXPECT_EQ(played.player.exitCode, 0);
}

// Quick clicks on the second of two click areas: each click, a press and its
// release, runs the area's script once, however fast the next one comes.
TEST(StandalonePlayerInput, EveryQuickClickOnAClickAreaRunsItsScript)
{
    PlayedGame played;
    QVCard& card = played.card();
    played.game.project->Settings.hidemenubar = true;
    card.NumButtons = 0;
    QVClickArea& first = *card.ClickAreas[1];
    first.clicknum = 1;
    first.DoOnDown = true;
    first.Script = CompiledGame::lines({"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, STR$(clicks)",
                                        "CLOSEOUTFILE 1", "QUIT"});
    auto second = std::make_shared<QVClickArea>();
    second->left = 100;
    second->top = 100;
    second->width = 60;
    second->height = 40;
    second->enabled = true;
    second->clicknum = 2;
    second->Script = "LET clicks = clicks + 1";
    card.ClickAreas.append(second);

    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    ASSERT_TRUE(XInput::focus(window));
    // The card sits at (5, 5) in the window.
    ASSERT_TRUE(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                    QStringLiteral("135"), QStringLiteral("125")}
                        + XInput::quickClicks(10)));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("15"),
                         QStringLiteral("15"), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_EQ(played.results(), QByteArray("10\r")) << played.player.errors.toStdString();
    EXPECT_EQ(played.player.exitCode, 0);
}

// Keys held on the keyboard, as the game's timer reads them: Ctrl is both
// Command and Control; the Super key is neither.
TEST(StandalonePlayerInput, CtrlAnswersCommandKeyAndControlKey)
{
    PlayedGame played;
    played.card().Scripts[0] = PlayedGame::shown() + '\r' + CompiledGame::lines({
        "ON TIMER 2",
        "  LET now$ = STR$(SHIFTKEY) + STR$(COMMANDKEY) + STR$(CONTROLKEY)",
        "  IF now$ <> held$ THEN",
        "    LET held$ = now$",
        "    OPENOUTFILE 1, \"held.txt\"",
        "    FILEWRITELINE 1, held$",
        "    CLOSEOUTFILE 1",
        "  END IF",
        "END TIMER"});
    played.card().Scripts[2] = "IF KEY$ = \"q\" THEN QUIT";
    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
    const auto holds = [&](const char* keys) {
        return eventually([&] {
            QByteArray told;
            return FolderItem(played.folder.filePath(QStringLiteral("held.txt"))).readAll(told)
                   && told == QByteArray(keys) + '\r';
        });
    };
    ASSERT_TRUE(holds("000"));
    const struct {
        const char* keys; // xdotool's names of the keys held together
        const char* held; // SHIFTKEY, COMMANDKEY and CONTROLKEY while they are
    } cases[] = {{"ctrl", "011"}, {"super shift", "100"}, {"shift ctrl", "111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const QStringList keys = QString::fromLatin1(c.keys).split(u' ');
        ASSERT_TRUE(xdotool(QStringList{QStringLiteral("keydown")} + keys));
        EXPECT_TRUE(holds(c.held));
        ASSERT_TRUE(xdotool(QStringList{QStringLiteral("keyup")} + keys));
        EXPECT_TRUE(holds("000"));
    }
    ASSERT_TRUE(XInput::focus(window));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("q")}));
    played.player.finish(60000);
    EXPECT_TRUE(played.player.finished);
    EXPECT_EQ(played.player.exitCode, 0) << played.player.errors.toStdString();
}

// The window opens at its own size: in the middle of the screen when the game
// asks for it, else centred across the screen with its top at 51, as the X
// server places it.
TEST(StandalonePlayerInput, TheWindowIsPlacedByItsOwnSize)
{
    const struct {
        int windowSize;
        bool centered;
        int width;
    } cases[] = {{6, false, 1024}, {1, true, 550}};
    const std::optional<QByteArray> display = XInput::xdotoolOutput({QStringLiteral("getdisplaygeometry")});
    ASSERT_TRUE(display);
    const QList<QByteArray> screen = display->trimmed().split(' ');
    ASSERT_EQ(screen.size(), 2);
    const double screenWidth = screen[0].toDouble();
    const double screenHeight = screen[1].toDouble();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowSize);
        PlayedGame played;
        played.game.project->Settings.WindowSize = c.windowSize;
        played.game.project->Settings.Centered = c.centered;

        const QString window = played.play();
        ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
        QRect placed;
        QRect expected;
        EXPECT_TRUE(eventually([&] {
            placed = XWindows::geometry(window);
            const int left = Numbers::toInt32(screenWidth / 2.0 - placed.width() / 2.0);
            const int top = c.centered ? Numbers::toInt32(screenHeight / 2.0 - placed.height() / 2.0) : 51;
            expected = QRect(left, top, c.width, placed.height());
            return placed == expected;
        })) << "placed at " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
            << ", expected at " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
            << expected.height();
    }
}

} // namespace

// A built game that hides the desktop: its black backdrop stands in front of
// another program's window and behind the game window. Ctrl+Alt+. in the
// game's about box ends the game (the timer's next turn notices it).
TEST(StandalonePlayerInput, TheBackdropCoversOtherProgramsAndTheAboutBoxTakesTheCancelKey)
{
    OtherProgram other;
    ASSERT_TRUE(eventually([&] { return other.window() != 0; }));
    PlayedGame played;
    played.player.dialogsOnScreen = true;
    played.game.project->Settings.HideDesk = true;
    played.card().Scripts[0] = PlayedGame::shown() + '\r' +
                               CompiledGame::lines({"ON TIMER 6", "  LET beats = beats + 1", "END TIMER"});
    played.game.project->GlobalScripts[2] = CompiledGame::lines({"IF KEY$ = \"b\" THEN", "  ABOUTWINDOW", "END IF"});
    const QString window = played.play();
    ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();

    // The backdrop: the program's window that covers the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    quint64 backdrop = 0;
    ASSERT_TRUE(eventually([&] {
        for (const QString& id : XWindows::windowsOf(played.player.processId())) {
            if (XWindows::geometry(id) == screen)
                backdrop = id.toULongLong();
        }
        return backdrop != 0;
    }));
    EXPECT_TRUE(eventually([&] {
        const QList<quint64> stacked = XWindows::stackedFrontToBack();
        const qsizetype front = stacked.indexOf(window.toULongLong());
        const qsizetype middle = stacked.indexOf(backdrop);
        return front >= 0 && front < middle && middle < stacked.indexOf(other.window());
    }));

    ASSERT_TRUE(eventually([&] { return focusedWindow() == window; }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("b")}));
    const QString about = awaitDialog(played, window);
    ASSERT_FALSE(about.isEmpty());
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+period")}));
    played.player.finish(60000);
    EXPECT_TRUE(played.player.finished);
    EXPECT_EQ(played.player.exitCode, 0) << played.player.errors.toStdString();
}

// Ctrl+Alt+. pressed in a window of the game ends the game, also in the
// alert, prompt or file dialog that a script waits on: the dialog closes,
// the script goes no further, and Close Card and Close Game run once. In a
// window that no script waits on (the text window), the game's timer
// notices the request at its next turn.
TEST(StandalonePlayerInput, CtrlAltPeriodInEveryWindowOfTheGameEndsIt)
{
    const struct {
        const char* kind;
        QByteArray opens; // the Open Card lines that open the window
        const char* window; // its title, for a window that takes no keyboard by itself
        const char* results;
    } cases[] = {
        {"note", "NOTEALERT \"Stop here?\"", nullptr, "card game 0\r"},
        {"caution with an explanation", "CAUTIONALERT \"Stop here?\", \"Nothing is lost.\"", nullptr,
         "card game 0\r"},
        {"prompt for a number", "LET n = PROMPT(\"How many?\")", nullptr, "card game 0\r"},
        {"prompt for a text", "LET a$ = PROMPT$(\"Your name?\", 8)", nullptr, "card game 0\r"},
        {"prompt for a choice", CompiledGame::lines({"DIM c$(2)", "LET c$(1) = \"left\"", "LET c$(2) = \"right\"",
                                                     "LET n = PROMPTCHOICES(\"Which way?\", c$)"}),
         nullptr, "card game 0\r"},
        {"open dialog", "LET f$ = OPENFILE$(\"TEXT\")", nullptr, "card game 0\r"},
        {"save dialog", "LET f$ = SAVEFILE$(\"saved.txt\")", nullptr, "card game 0\r"},
        {"text window",
         CompiledGame::lines({"ON TIMER 6", "  LET beats = beats + 1", "END TIMER", "TEXTWINDOW \"Story\", \"Once\""}),
         "^Story$", "card game 1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayedGame played;
        played.player.dialogsOnScreen = true;
        played.card().Scripts[0] = PlayedGame::shown() + '\r' + c.opens + "\rLET after = 1";
        played.card().Scripts[1] = "LET ends$ = ends$ + \"card \"";
        played.game.project->GlobalScripts[1] =
            CompiledGame::lines({"OPENOUTFILE 1, \"results.txt\"",
                                 "FILEWRITELINE 1, ends$ + \"game \" + STR$(after)",
                                 "CLOSEOUTFILE 1"});
        const QString window = played.play();
        ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
        if (c.window) {
            const QString shown = played.shownWindow(QString::fromLatin1(c.window));
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_TRUE(XInput::focus(shown));
        } else {
            const QString dialog = awaitDialog(played, window);
            ASSERT_FALSE(dialog.isEmpty());
            ASSERT_TRUE(keepsKeyboard(dialog));
        }
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+period")}));
        EXPECT_EQ(played.results(), QByteArray(c.results)) << played.player.errors.toStdString();
        EXPECT_TRUE(played.player.finished);
        EXPECT_EQ(played.player.exitCode, 0);
    }
}

namespace {

bool typed(const char* keys)
{
    return xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

// The ways a player asks to end the game, given the game's window.
struct QuitRequest {
    const char* way;
    std::function<bool(const QString& window)> ask;
};

const QuitRequest ctrlQ{"Ctrl+Q", [](const QString&) { return typed("ctrl+q"); }};
const QuitRequest windowClose{"the window's close", [](const QString& window) { return XInput::askToClose(window); }};
const QuitRequest cancelChord{"Ctrl+Alt+.", [](const QString&) { return typed("ctrl+alt+period"); }};

// Close Card and Close Game write what ran and whether the script went on.
void writeEndings(PlayedGame& played)
{
    played.card().Scripts[1] = "LET ends$ = ends$ + \"card \"";
    played.game.project->GlobalScripts[1] = CompiledGame::lines(
        {"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, ends$ + \"game \" + STR$(after)", "CLOSEOUTFILE 1"});
}

} // namespace

// A script that, tick after tick, starts sounds it looks up past a hundred
// others and waits a tick: its statements let the event loop run without
// input, and a request that comes meanwhile is taken by the wait. Ctrl+Q,
// the window's close and Ctrl+Alt+. each end the game, Close Card and Close
// Game once.
TEST(StandalonePlayerInput, EveryQuitEndsAGameThatKeepsStartingSounds)
{
    const QByteArray silence = wavBytes(8000, 1, std::vector<int16_t>(800));
    for (const QuitRequest& request : {ctrlQ, windowClose, cancelChord}) {
        SCOPED_TRACE(request.way);
        PlayedGame played;
        for (int i = 1; i <= 100; ++i) {
            auto sound = std::make_shared<QVSound>();
            sound->name = "s" + QByteArray::number(i);
            sound->data = silence;
            sound->isQuickTimeSound = true;
            played.game.project->Sounds.append(sound);
        }
        QByteArray tick = "FOR t = 1 TO 2000000000\r";
        for (int i = 0; i < 20; ++i)
            tick += "LOOPSOUND \"s100\"\r";
        played.card().Scripts[0] = PlayedGame::shown() + '\r' + tick + "WAIT 1\rNEXT\rLET after = 1";
        writeEndings(played);
        const QString window = played.play();
        ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
        ASSERT_TRUE(XInput::focus(window));
        ASSERT_TRUE(request.ask(window));
        EXPECT_EQ(played.results(), QByteArray("card game 0\r")) << played.player.errors.toStdString();
        EXPECT_TRUE(played.player.finished);
        EXPECT_EQ(played.player.exitCode, 0);
    }
}

// Ctrl+Q in an alert or a prompt that a script waits on, and the close of the
// game window behind it, end the game as Quit does: the dialog closes, the
// script goes no further, and Close Card and Close Game run once.
TEST(StandalonePlayerInput, CtrlQAndTheWindowsCloseEndTheGameInTheDialogItWaitsOn)
{
    const struct {
        const char* kind;
        const char* opens; // the Open Card line that opens the dialog
    } dialogs[] = {
        {"note", "NOTEALERT \"Stop here?\""},
        {"caution with an explanation", "CAUTIONALERT \"Stop here?\", \"Nothing is lost.\""},
        {"prompt for a text", "LET a$ = PROMPT$(\"Your name?\", 8)"},
    };
    for (const auto& dialog : dialogs) {
        for (const QuitRequest& request : {ctrlQ, windowClose}) {
            SCOPED_TRACE(std::string(dialog.kind) + ", " + request.way);
            PlayedGame played;
            played.player.dialogsOnScreen = true;
            played.card().Scripts[0] = PlayedGame::shown() + '\r' + dialog.opens + "\rLET after = 1";
            writeEndings(played);
            const QString window = played.play();
            ASSERT_FALSE(window.isEmpty()) << played.player.errors.toStdString();
            const QString shown = awaitDialog(played, window);
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_TRUE(keepsKeyboard(shown));
            ASSERT_TRUE(request.ask(window));
            EXPECT_EQ(played.results(), QByteArray("card game 0\r")) << played.player.errors.toStdString();
            EXPECT_TRUE(played.player.finished);
            EXPECT_EQ(played.player.exitCode, 0);
        }
    }
}
