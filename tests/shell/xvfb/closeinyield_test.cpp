#include "editor/card/mainwin.h"
#include "editor/document/editorsettings.h"
#include "framework/files/binarystream.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/dialogs/prompter.h"
#include "framework/windows/windowregistry.h"
#include "media/manager/mediamanager.h"
#include "model/project/projectdocument.h"
#include "model/files/projectwriter.h"
#include "model/project/qvgamemenuitem.h"
#include "model/project/qvsound.h"
#include "player/game/gamewindow.h"
#include "player/game/variableswindow.h"
#include "script/compiler/compileerrorviews.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scripteditor.h"
#include "shell/app.h"
#include "shell/preferencesfile.h"
#include "shell/startup.h"
#include "support/closeinyield.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The editor as it starts for a user, over a project whose windows all have
// something to list: buttons, a method, game menu items, a sound and variables.
class CloseInYieldTest : public StartedEditorTest {
protected:
    FolderItem projectFile()
    {
        auto project = std::make_shared<Project>();
        project->Settings.CreatorCode = QStringLiteral("QVqv");
        project->Settings.numcards = 2;
        project->Settings.begincard = 1;
        project->Settings.HasGameMenu = true;
        project->Settings.GameMenuName = QStringLiteral("Game");
        for (int i = 0; i < 2; ++i) {
            auto card = std::make_shared<QVCard>();
            card->NumButtons = 8;
            card->Scripts[0] = "LET shown = 1";
            project->Cards.append(card);
        }
        // Enough variables that the viewer's listing takes several passes.
        for (int i = 1; i <= 3000; ++i)
            project->Cards[2]->Scripts[0] += QByteArray("\rLET v") + QByteArray::number(i) + " = " + QByteArray::number(i);
        auto method = std::make_shared<QVMethod>();
        method->Name = "Tally";
        method->Script = "LET total = 2";
        project->Methods.append(method);
        // A long game menu: its build yields once an item.
        for (int i = 1; i <= 2000; ++i) {
            auto item = std::make_shared<QVGameMenuItem>();
            item->Text = QStringLiteral("Item %1").arg(i);
            project->GameMenuItems.push_back(item);
        }
        BinaryStream stream;
        ProjectWriter::WriteRaw(stream, *project);
        const FolderItem file(dir.filePath(QStringLiteral("Yields.qvproj")));
        EXPECT_TRUE(file.writeAll(stream.data()));
        return file;
    }

    // The project opened in the editor, unchanged.
    MainWin* openProject()
    {
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answerFile(projectFile());
        choose(QStringLiteral("FileOpen"));
        EXPECT_TRUE(eventually([] { return existingWindow<MainWin>() && existingWindow<MainWin>()->isVisible(); }));
        return existingWindow<MainWin>();
    }

    QTemporaryDir dir;
};

void addSound(MainWin& editor)
{
    auto sound = std::make_shared<QVSound>();
    sound->name = "Chime";
    sound->data = QByteArray(64, 0);
    sound->isQuickTimeSound = true;
    editor.project()->Sounds.append(sound);
    editor.document().announceMedia();
}

GameWindow* runGame(bool showVariables)
{
    existingWindow<MainWin>()->settings().showvars = showVariables;
    MenuItem* item = MenuBar::application()->find(QStringLiteral("RunRun"));
    MenuHandlers::EnableMenuItems();
    item->action()->trigger();
    return existingWindow<GameWindow>();
}

} // namespace

// Each window is closed by a timer at the first pass of the event loop that its
// own long loop yields for. The window closes at once, goes only once its code
// has returned, and the project keeps what it had.
TEST_F(CloseInYieldTest, EveryWindowClosedInsideItsYieldsClosesOnceItsLoopHasReturned)
{
    const struct {
        const char* what;
        std::function<void(MainWin&)> operation;
        std::function<Window*()> target;
    } cases[] = {
        {"card editor showing a card's buttons", [](MainWin& editor) { editor.GoToCard(2); },
         [] { return existingWindow<MainWin>(); }},
        {"card script editor listing the buttons", [](MainWin&) { CloseInYieldTest::choose(QStringLiteral("EditCardScripting")); },
         [] { return existingWindow<ScriptEditor>(); }},
        {"game script editor listing events and methods",
         [](MainWin&) { CloseInYieldTest::choose(QStringLiteral("EditGameScripting")); },
         [] { return existingWindow<GlobalScriptEditor>(); }},
        {"media palette listing the sounds", [](MainWin& editor) { addSound(editor); },
         [] { return existingWindow<MediaManager>(); }},
        {"game window building its game menu", [](MainWin&) { runGame(false); },
         [] { return existingWindow<GameWindow>(); }},
        {"game window under the variables viewer's listing", [](MainWin&) { runGame(true); },
         [] { return existingWindow<VariablesWindow>() ? existingWindow<GameWindow>() : nullptr; }},
        {"variables viewer listing the variables", [](MainWin&) { runGame(true); },
         [] { return existingWindow<VariablesWindow>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWin* editor = existingWindow<MainWin>() ? existingWindow<MainWin>() : openProject();
        ASSERT_NE(editor, nullptr);
        editor->document().setChanged(false);
        const ProjectPtr project = editor->project();
        const bool closesTheEditor = c.target() == editor;
        CloseInYield close(c.target);
        close.during([&] { c.operation(*editor); });
        ASSERT_TRUE(close.asked());
        EXPECT_TRUE(eventually([&] { return close.gone(); }));
        // A game window that comes up late, or that a pass of its start kept open, is closed once more.
        EXPECT_TRUE(eventually([] {
            if (GameWindow* game = existingWindow<GameWindow>())
                game->close();
            return !existingWindow<GameWindow>() && !existingWindow<VariablesWindow>();
        }));
        // Any other window leaves the card window open and shown.
        if (!closesTheEditor) {
            EXPECT_TRUE(eventually([editor] { return existingWindow<MainWin>() == editor && editor->isVisible(); }));
        }
        EXPECT_EQ(project->Cards.count(), 2);
        EXPECT_EQ(project->Methods.count(), 1);
        EXPECT_EQ(project->Cards[1]->Scripts[0], QByteArray("LET shown = 1"));
    }
}
