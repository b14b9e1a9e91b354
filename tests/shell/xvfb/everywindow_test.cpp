/*
 * Drives the started editor through its menu items, checking that windows come up and close again
 * and which menu bar a prompt carries. Both tests wait for the splash window, queue the answer to
 * the file dialog and then choose FileOpen, so the project is read back from disk. opensAndCloses
 * polls the window registry from a timer while the action runs, because the action may not return
 * until its window has closed. The game runs end by closing the game window, and the tests wait
 * for it to be gone before going on.
 */
#include "editor/projectdialogs/gamesetupwindow.h"
#include "editor/card/mainwin.h"
#include "framework/files/binarystream.h"
#include "script/compiler/compileerrorviews.h"
#include "framework/files/folderitem.h"
#include "framework/windows/menubar.h"
#include "framework/graphics/picture.h"
#include "framework/dialogs/prompter.h"
#include "framework/windows/windowregistry.h"
#include "model/files/projectwriter.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"
#include "scripteditor/reference.h"
#include "shell/app.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/preferencesfile.h"
#include "shell/startup.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString classOf(const Window* window)
{
    // The meta object gives the window's own class even through a Window pointer, so the tests can
    // name windows in plain strings.
    return QString::fromLatin1(window->metaObject()->className());
}

// Only the dialog back end is scripted.
class EveryWindowTest : public StartedEditorTest {
protected:
    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

    // A project of two cards, the first with a picture, saved in the test's folder.
    FolderItem projectFile()
    {
        auto project = std::make_shared<Project>();
        project->Settings.CreatorCode = QStringLiteral("QVqv");
        // The count is set by hand and has to match the number of cards appended below.
        project->Settings.numcards = 2;
        project->Settings.begincard = 1;
        project->Settings.AboutTXT = QStringLiteral("Made in a test");
        for (int i = 0; i < 2; ++i)
            project->Cards.append(std::make_shared<QVCard>());
        QImage picture(64, 48, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 40));
        // Cards counts from 1, so this is the first card, the one whose picture is checked after
        // loading.
        project->Cards[1]->Picture = Picture::fromImage(picture);
        BinaryStream stream;
        ProjectWriter::WriteRaw(stream, *project);
        const FolderItem file(dir.filePath(QStringLiteral("Every.qvproj")));
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(file.writeAll(stream.data()));
        return file;
    }

    static Window* openWindowOf(const QString& className)
    {
        // Hidden windows are passed over, so a window that was closed but not deleted counts as
        // not open.
        for (Window* window : WindowRegistry::windows()) {
            if (window->isVisible() && classOf(window) == className)
                return window;
        }
        return nullptr;
    }

    // Runs the action, which may wait in a modal loop for the window it
    // opens; sees each window of the named classes come up and closes it.
    void opensAndCloses(const std::function<void()>& action, const QStringList& classNames)
    {
        for (const QString& name : classNames) {
            // A palette that the project showed already is closed first, so that it is seen to open.
            if (Window* open = openWindowOf(name)) {
                // Closing may delete the window or just hide it; the guard turns null in the first
                // case, so the wait below can accept either.
                QPointer<Window> guard(open);
                open->close();
                ASSERT_TRUE(eventually([&] { return !guard || !guard->isVisible(); })) << name.toStdString();
            }
        }
        // Windows already on screen here never count as opened by the action, even if their class
        // is named.
        QList<Window*> shownBefore;
        for (Window* window : WindowRegistry::windows()) {
            if (window->isVisible())
                shownBefore.append(window);
        }
        QList<QPointer<Window>> seen;
        QStringList seenNames;
        QTimer watch;
        watch.setInterval(20);
        // The timer also fires inside a modal loop, so a window is found and closed while action()
        // is still waiting for it.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (Window* window : WindowRegistry::windows()) {
                const QString name = classOf(window);
                // Each name is taken once, so a second window of the same class is neither counted
                // nor closed. The names passed in must therefore differ, or the two sizes compared
                // below could never be equal.
                if (window->isVisible() && !shownBefore.contains(window) && classNames.contains(name)
                    && !seenNames.contains(name)) {
                    seen.append(window);
                    seenNames.append(name);
                    // Closing ends the modal wait of a window shown modally.
                    QTimer::singleShot(0, window, [window] { window->close(); });
                }
            }
            if (seenNames.size() == classNames.size())
                watch.stop();
        });
        // The watch has to run before the action: started afterwards, it would never get to close
        // a modal window, and action() would not return.
        watch.start();
        action();
        // Windows that aren't modal may appear after action() has returned, so the wait goes on
        // here.
        EXPECT_TRUE(eventually([&] { return seenNames.size() == classNames.size(); }))
            << seenNames.join(QLatin1Char(' ')).toStdString() << " of " << classNames.join(QLatin1Char(' ')).toStdString();
        // If a window failed to come in time the watch is still running; it is stopped so that it
        // closes nothing more during the waits below.
        watch.stop();
        for (const QPointer<Window>& window : seen)
            EXPECT_TRUE(eventually([&] { return !window || !window->isVisible(); }));
        // Closing the opened windows must not take the card window with it.
        ASSERT_NE(existingWindow<MainWin>(), nullptr);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(EveryWindowTest, EveryWindowOfTheEditorsMenusOpensAndCloses)
{
    ASSERT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
    // The answer has to be queued before FileOpen is chosen, because the dialog asks for it at
    // once.
    dialogs().answerFile(projectFile());
    choose(QStringLiteral("FileOpen"));
    ASSERT_TRUE(eventually([] { return existingWindow<MainWin>() && existingWindow<MainWin>()->isVisible(); }));
    MainWin* window = existingWindow<MainWin>();
    // Shows that the picture survived being written and read, and that the card with it is the
    // current one.
    ASSERT_NE(window->CurrentCard()->Picture, nullptr);

    // Each row gives the menu item, the index handed on to choose, and the classes that must all
    // appear. SpecialResetWindowPositions has three, so its row passes only when all three have
    // been seen and closed.
    const struct {
        const char* item;
        int index;
        QStringList windows;
    } menus[] = {
        {"FileNew", -1, {"NewGame"}},
        {"EditCardScripting", -1, {"ScriptEditor"}},
        {"EditGameSetup", -1, {"GameSetupWindow"}},
        {"EditGameScripting", -1, {"GlobalScriptEditor"}},
        {"EditPreferences", -1, {"Preferences"}},
        {"SpecialResetWindowPositions", -1, {"MediaManager", "Information", "ToolbarWin"}},
        {"compile", -1, {"CompileSetup"}},
        {"HelpHelp", -1, {"Reference"}},
        {"aabout", -1, {"TheNewAboutWindow"}},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(std::string(menu.item) + " " + std::to_string(menu.index));
        // Clears what the previous row left in the scripted dialogs, so that no answer or text
        // carries over.
        dialogs().reset();
        opensAndCloses([&] { choose(QString::fromLatin1(menu.item), menu.index); }, menu.windows);
        EXPECT_TRUE(window->isVisible());
    }

    // Game Setup's Preview shows the game's about box with the about field's text.
    choose(QStringLiteral("EditGameSetup"));
    // Game Setup is opened outside opensAndCloses because it must stay open while its button is
    // clicked.
    ASSERT_TRUE(eventually([] { return existingWindow<GameSetupWindow>() != nullptr; }));
    GameSetupWindow* setup = existingWindow<GameSetupWindow>();
    // Only GameAbout is named, so the watch leaves the Game Setup window alone.
    opensAndCloses([setup] { setup->PushButton12->click(); }, {QStringLiteral("GameAbout")});
    setup->close();

    // Run Game hides the editor; closing the game window ends the run and brings it back.
    opensAndCloses([] { choose(QStringLiteral("RunRun")); }, {QStringLiteral("GameWindow")});
    // opensAndCloses is content with a hidden window; here the game window must be gone
    // altogether.
    EXPECT_TRUE(eventually([] { return existingWindow<GameWindow>() == nullptr; }));
    EXPECT_TRUE(eventually([window] { return window->isVisible(); }));
}

// A prompt shows no menu bar; while the game runs it takes the command keys of
// the game's menu bar, or none when the game hides it; with no game running,
// the editor's.
TEST_F(EveryWindowTest, APromptDuringARunCarriesTheGamesMenuBar)
{
    ASSERT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
    dialogs().answerFile(projectFile());
    choose(QStringLiteral("FileOpen"));
    ASSERT_TRUE(eventually([] { return existingWindow<MainWin>() != nullptr; }));
    // Tells which bar's commands a prompt carries by looking for the action of each bar's first
    // item among the prompt's own actions. Null means that it carries neither.
    const auto barOf = [](const QWidget& prompt) -> const MenuBar* {
        const QMenuBar* shown = prompt.findChild<QMenuBar*>();
        EXPECT_TRUE(!shown || shown->actions().isEmpty());
        for (const MenuBar* bar : {MenuBar::application(), static_cast<MenuBar*>(RuntimeMenu::instance())}) {
            if (prompt.actions().contains(bar->items().first()->action()))
                return bar;
        }
        return nullptr;
    };
    {
        // The inner scope destroys this prompt before the first run starts.
        Prompter prompt;
        EXPECT_EQ(barOf(prompt), MenuBar::application());
    }
    for (bool hidden : {false, true}) {
        // Set before the run starts: the first pass shows the game's menu bar, the second hides
        // it.
        existingWindow<MainWin>()->project()->Settings.hidemenubar = hidden;
        choose(QStringLiteral("RunRun"));
        // The window alone isn't enough; the prompt is made once the session says the game is
        // running.
        ASSERT_TRUE(eventually([] { return existingWindow<GameWindow>() && existingWindow<GameWindow>()->session().state.Running; }));
        {
            Prompter prompt;
            // With the bar hidden, null also rules out a fall back to the editor's bar.
            EXPECT_EQ(barOf(prompt), hidden ? nullptr : static_cast<const MenuBar*>(RuntimeMenu::instance()));
        }
        existingWindow<GameWindow>()->close();
        // Without this wait the next pass could find the old game window and take it for the new
        // one.
        ASSERT_TRUE(eventually([] { return existingWindow<GameWindow>() == nullptr; }));
    }
}
