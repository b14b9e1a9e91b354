#include "framework/files/folderitem.h"
#include "player/game/gamewindow.h"
#include "player/playerprocess.h"
#include "script/compiledgame.h"
#include "support/eventually.h"
#include "support/xwindows.h"

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

// Real input and windows on the X server, as a player's hands and eyes meet them.
bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

struct ShownWindow {
    QByteArray id;
    QRect place;
};

// The windows of the process that the X server shows, with their places on
// the screen; topLevel: only those right under the root (a window manager
// puts a frame around the game's window, never around a menu).
std::vector<ShownWindow> shownWindows(qint64 pid, bool topLevel)
{
    std::vector<ShownWindow> shown;
    for (const QString& id : XWindows::windowsOf(pid)) {
        if (!topLevel || XWindows::underRoot(id))
            shown.push_back({id.toLatin1(), XWindows::geometry(id)});
    }
    return shown;
}

// A game built into a folder as a Windows game is, run by the program: Open
// Game calls the user method, the first card's ON TIMER block counts turns
// and from the third on changes to the second card, whose Open Card checks
// what the scripts saw, moves a new sprite, writes the cards visited, the
// method's result and the sprite's place to results.txt in the game's folder
// and quits. A wrong value ends the run with a scripting exception naming an
// invalid card, which the program writes to standard error, before any file
// is written, and the program's status tells the error.
TEST(StandalonePlayerEndToEnd, ABuiltGameRunsItsScriptsAcrossCardsAndQuits)
{
    const struct {
        const char* expectedStart;
        const char* exception;  // null: none
    } cases[] = {{"42", nullptr}, {"43", "Invalid card: 102"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedStart);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Resources")));

        CompiledGame game;
        const QByteArray checkStart = QByteArray("IF start <> ") + c.expectedStart + " THEN";
        game.setScripts(CompiledGame::lines({"LET start = Twice(21)", "LET visits$ = \"\""}),
                        CompiledGame::lines({"LET visits$ = visits$ + STR$(CURRENTCARD) + \" \"", "ON TIMER 2",
                                             "  LET ticks = ticks + 1", "  IF ticks >= 3 THEN",
                                             "    LET CURRENTCARD = 2", "  END IF", "END TIMER"}),
                        CompiledGame::lines({"STOPTIMER", "LET visits$ = visits$ + STR$(CURRENTCARD)",
                                             "IF visits$ <> \"1 2\" THEN", "  LET CURRENTCARD = 101", "END IF",
                                             checkStart.constData(), "  LET CURRENTCARD = 102", "END IF",
                                             "IF ticks < 3 THEN", "  LET CURRENTCARD = 103", "END IF",
                                             "CREATESPRITE 1, \"Ball\"", "MOVESPRITE 1, 30, 40", "PUSHSPRITE 1, -5, 2",
                                             "OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, visits$",
                                             "FILEWRITELINE 1, STR$(start)",
                                             "FILEWRITELINE 1, STR$(SPRITEX(1)) + \",\" + STR$(SPRITEY(1))",
                                             "CLOSEOUTFILE 1", "QUIT"}));
        game.write(FolderItem(folder.filePath(QStringLiteral("Resources/GAME.DAT"))));

        PlayerProcess player;
        player.run({folder.path()}, 60000);
        ASSERT_TRUE(player.finished) << player.errors.toStdString();
        // Unattended, the exception's default answer quits: the game ended on an error.
        EXPECT_EQ(player.exitCode, c.exception ? 2 : 0) << player.errors.toStdString();
        EXPECT_EQ(player.errors.contains("Scripting Exception"), c.exception != nullptr) << player.errors.toStdString();
        if (c.exception) {
            EXPECT_TRUE(player.errors.contains(c.exception)) << player.errors.toStdString();
        }
        QByteArray results;
        const bool written = FolderItem(folder.filePath(QStringLiteral("results.txt"))).readAll(results);
        EXPECT_EQ(written, c.exception == nullptr);
        if (written) {
            EXPECT_EQ(results, QByteArray("1 2\r42\r25,42\r"));
        }
    }
}

// A built game one of whose sound files went missing or was replaced since
// the build starts all the same and plays on with that sound silent, saying
// nothing; a FIFO or a device in its place is never read.
TEST(StandalonePlayerEndToEnd, ABuiltGameWhoseSoundFileIsMissingOrUnreadablePlaysOnSilently)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Resources")));
    CompiledGame game;
    game.setScripts(CompiledGame::lines({""}),
                    CompiledGame::lines({"PLAYSOUND \"Ding\"", "LOOPSOUND \"Ding\"", "OPENOUTFILE 1, \"played.txt\"",
                                         "FILEWRITELINE 1, \"played\"", "CLOSEOUTFILE 1", "QUIT"}),
                    CompiledGame::lines({""}));
    const QString resources = folder.filePath(QStringLiteral("Resources"));
    game.write(FolderItem(resources + QStringLiteral("/GAME.DAT")));
    const QStringList movies = QDir(resources).entryList({QStringLiteral("*.mov")}, QDir::Files);
    ASSERT_EQ(movies.size(), 1);
    const QString movie = resources + QLatin1Char('/') + movies.first();
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"garbage", [] { return true; }},
        {"missing", [] { return true; }},
        {"empty", [&] { return FolderItem(movie).writeAll(QByteArray()).ok(); }},
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(movie).constData(), 0600) == 0; }},
        {"folder", [&] { return QDir().mkdir(movie); }},
        {"device", [&] { return QFile::link(QStringLiteral("/dev/zero"), movie); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != std::string("garbage")) {
            QFile::remove(movie);
            QDir().rmdir(movie);
            ASSERT_TRUE(c.make());
        }
        QFile::remove(folder.filePath(QStringLiteral("played.txt")));
        PlayerProcess player;
        player.run({folder.path()}, 60000);
        ASSERT_TRUE(player.finished) << player.errors.toStdString();
        EXPECT_EQ(player.exitCode, 0) << player.errors.toStdString();
        EXPECT_FALSE(player.errors.contains("damaged")) << player.errors.toStdString();
        EXPECT_FALSE(player.errors.contains("movie file")) << player.errors.toStdString();
        EXPECT_FALSE(player.errors.contains("AddressSanitizer")) << player.errors.toStdString();
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("played.txt"))));
    }
}

// The player's menu bar as the X server shows it: its first menu clicked open,
// then the Right key walks the bar until it comes round again. A built game
// shows File, Edit and Help (no Game menu here), no Debug menu, and Restart
// Game's command key does nothing: Quit's key then runs the game's Quit
// script and ends the game.
TEST(StandalonePlayerEndToEnd, ABuiltGameShowsNoDebugMenu)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Resources")));
    CompiledGame game;
    game.project->Settings.HasGameMenu = false;
    game.setScripts(CompiledGame::lines({""}), CompiledGame::lines({"LET shown = 1"}), CompiledGame::lines({""}));
    game.project->GlobalScripts[17] =
        CompiledGame::lines({"OPENOUTFILE 1, \"quit.txt\"", "FILEWRITELINE 1, \"quit\"", "CLOSEOUTFILE 1"});
    game.write(FolderItem(folder.filePath(QStringLiteral("Resources/GAME.DAT"))));

    PlayerProcess player;
    player.start({folder.path()});
    ASSERT_TRUE(player.player.waitForStarted());
    const qint64 pid = player.player.processId();
    ShownWindow window;
    // The game's window; the card canvas inside it is a window of its own.
    const bool shown = eventually([&] {
        for (const ShownWindow& each : shownWindows(pid, false)) {
            if (each.place.width() >= GameWindow::DesignWidth) {
                window = each;
                return true;
            }
        }
        return false;
    });
    if (!shown) {
        player.finish(0);
        FAIL() << "no game window: " << player.errors.toStdString();
    }
    // The open menu: the one window of the player beside the game's.
    const auto openMenu = [&]() -> std::optional<QRect> {
        std::optional<QRect> menu;
        for (const ShownWindow& each : shownWindows(pid, true)) {
            if (each.id != window.id) {
                if (menu)
                    return std::nullopt;
                menu = each.place;
            }
        }
        return menu;
    };
    const QPoint firstTitle = window.place.topLeft() + QPoint(15, 10);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(firstTitle.x()), QString::number(firstTitle.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
    std::optional<QRect> menu;
    ASSERT_TRUE(eventually([&] { return (menu = openMenu()).has_value(); })) << player.errors.toStdString();
    std::vector<int> menus{menu->left()};
    for (int step = 0; step < 8; ++step) {
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Right")}));
        ASSERT_TRUE(eventually([&] { return (menu = openMenu()) && menu->left() != menus.back(); }));
        if (menu->left() == menus.front())
            break;
        menus.push_back(menu->left());
    }
    EXPECT_EQ(menus.size(), 3u);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("Escape")}));
    ASSERT_TRUE(eventually([&] { return !openMenu(); }));

    ASSERT_TRUE(xdotool({XWindows::windowManagerRuns() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                         QStringLiteral("--sync"), QString::fromLatin1(window.id)}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    player.finish(60000);
    ASSERT_TRUE(player.finished) << player.errors.toStdString();
    EXPECT_EQ(player.exitCode, 0) << player.errors.toStdString();
    QByteArray quit;
    EXPECT_TRUE(FolderItem(folder.filePath(QStringLiteral("quit.txt"))).readAll(quit));
    EXPECT_EQ(quit, QByteArray("quit\r"));
}

} // namespace
