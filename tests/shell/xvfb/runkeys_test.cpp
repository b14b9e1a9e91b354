#include "editorprogram.h"
#include "framework/files/binarystream.h"
#include "model/project/project.h"
#include "model/files/projectwriter.h"
#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The editor program itself on the X server, with a project on its command
// line, running its game as an author does: by real keys.
namespace {

using XInput::xdotool;
using XWindows::focusedWindow;
using XWindows::windowsOf;

bool keys(const char* typed)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")}
                   + QString::fromLatin1(typed).split(QLatin1Char(' ')));
}

QByteArray script(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
    return text;
}

// A one-card game whose File, Help and game menu items and Key Down tell
// what reached them, and whose Open Game shows an alert.
bool writeGame(const QString& path)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Settings.HasNewMenu = true;
    project.Settings.HasOpenSaveMenus = true;
    project.Settings.HasGameMenu = true;
    project.Settings.GameMenuName = QStringLiteral("Spells");
    project.Cards.append(std::make_shared<QVCard>());
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QStringLiteral("Fireball");
    item->CommandKey = QStringLiteral("K");
    item->script = "LET keys$ = keys$ + \"game \"";
    project.GameMenuItems.push_back(item);
    project.GlobalScripts.resize(Project::GlobalEventCount);
    project.GlobalScripts[0] = "NOTEALERT \"Welcome\"";
    project.GlobalScripts[2] = "LET keys$ = keys$ + STR$(ASC(KEY$)) + \" \"";
    const std::pair<int, const char*> menus[] = {{14, "new"}, {15, "open"}, {16, "save"}, {18, "help"}};
    for (const auto& [event, word] : menus)
        project.GlobalScripts[size_t(event)] = "LET keys$ = keys$ + \"" + QByteArray(word) + " \"";
    project.GlobalScripts[17] = script({"OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, keys$", "CLOSEOUTFILE 1"});
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size();
}

} // namespace

// Run This Card with the variables viewer on (the preferences' default): the
// Open Game alert sits over the middle of the game window, and once it is
// answered the game window has the keyboard, with or without a window
// manager: the command keys choose New, Open, Save, Help, the game menu's
// item and Quit, and none reaches Key Down.
TEST(RunKeysTest, TheGameWindowHasTheKeyboardAfterTheOpenGameAlert)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    const QString project = home.filePath(QStringLiteral("game.qvproj"));
    ASSERT_TRUE(writeGame(project));

    QProcess editor;
    startEditorProgram(editor, home, {project});
    ASSERT_TRUE(editor.waitForStarted());
    const qint64 pid = editor.processId();
    const auto stop = qScopeGuard([&] {
        editor.kill();
        editor.waitForFinished();
    });

    const QString title = QStringLiteral(" - Card 1$");
    QString card;
    ASSERT_TRUE(eventually([&] {
        card = windowsOf(pid, title).value(0);
        return !card.isEmpty();
    }));
    ASSERT_TRUE(XInput::focus(card));
    ASSERT_TRUE(keys("ctrl+shift+r"));

    // The card window goes and the game window comes; the alert, a modal
    // window (not the variables viewer), takes the keyboard.
    QString game;
    ASSERT_TRUE(eventually([&] {
        const QStringList shown = windowsOf(pid, title);
        game = shown.size() == 1 && shown.first() != card ? shown.first() : QString();
        return !game.isEmpty();
    }));
    QString alert;
    ASSERT_TRUE(eventually([&] {
        alert = focusedWindow();
        return !alert.isEmpty() && alert != game && alert != card && windowsOf(pid).contains(alert)
               && XWindows::modal(alert);
    }));
    // In the middle of the game window, give or take the frames' room.
    const QRect area = XWindows::geometry(game);
    const QPoint middle = XWindows::geometry(alert).center();
    EXPECT_TRUE(area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4, -area.height() / 4).contains(middle))
        << middle.x() << "," << middle.y();
    ASSERT_TRUE(keys("Return"));

    ASSERT_TRUE(eventually([&] { return focusedWindow() == game; }));
    ASSERT_TRUE(keys("ctrl+n ctrl+o ctrl+s ctrl+question ctrl+k ctrl+q"));
    QByteArray results;
    EXPECT_TRUE(eventually([&] {
        QFile file(home.filePath(QStringLiteral("results.txt")));
        results = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return !results.isEmpty();
    }));
    EXPECT_EQ(results, QByteArray("new open save help game \r"));
}
