/*
 * Asks a plain EditorWindows for windows and checks that the real ones come up. Each test attaches
 * the object to commands and preferences, makes a request, and then looks the resulting window up
 * with existingWindow or openedCardScripts. The first three tests build their own document,
 * preferences and commands; the later ones take theirs from the application of the ShellTest
 * fixture, because they work on a project in the card editor. The record of scripted dialogs has
 * to stay empty on the way, so a message shown in place of a window fails the test.
 */
#include "editor/card/mainwin.h"
#include "scripteditor/openedcardscripts.h"
#include "editor/projectdialogs/newgame.h"
#include "media/manager/mediamanager.h"
#include "model/project/generalmethods.h"
#include "model/project/projectdocument.h"
#include "shell/app.h"
#include "shellfixture.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorwindows.h"
#include "shell/projectcommands.h"
#include "shell/scriptcompiler.h"
#include "support/openwindow.h"

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Gives an empty string when no dialog was shown, so a comparison simply fails and back() is not
// called on an empty list.
QString lastText()
{
    const auto& shown = ScriptedDialogs::instance().shown();
    return shown.empty() ? QString() : shown.back().text;
}

TEST(EditorWindowsTest, TheScriptingReferenceIsBuiltAndOpens)
{
    // The dialog record is one shared instance, so entries of an earlier test must go before the
    // emptiness check below means anything.
    ScriptedDialogs::instance().reset();
    ProjectDocument document;
    EditorPreferences preferences;
    ProjectCommands commands(document, preferences.editor);
    EditorWindows standIn;
    standIn.attach(commands, preferences, {});
    standIn.ShowReference();
    Reference* reference = existingWindow<Reference>();
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->isVisible());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    // Nothing else in the test ends the window; left alive, it could be found by a later
    // existingWindow call in the same process.
    delete reference;
}

TEST(EditorWindowsTest, TheGlobalScriptEditorIsBuiltAndOpensWithItsList)
{
    ScriptedDialogs::instance().reset();
    ProjectDocument document;
    EditorPreferences preferences;
    ProjectCommands commands(document, preferences.editor);
    EditorWindows standIn;
    standIn.attach(commands, preferences, {});
    standIn.ShowGlobalScriptEditor();
    GlobalScriptEditor* editor = existingWindow<GlobalScriptEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The count for a document that was given no project; methods of a project and its game menu
    // would add rows.
    EXPECT_EQ(editor->ListBox1->count(), 24);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    delete editor;
}

TEST(EditorWindowsTest, TheNewProjectDialogIsBuiltAndOpens)
{
    ScriptedDialogs::instance().reset();
    ProjectDocument document;
    EditorPreferences preferences;
    ProjectCommands commands(document, preferences.editor);
    EditorWindows standIn;
    standIn.attach(commands, preferences, {});
    standIn.ShowNewGame();
    NewGame* dialog = existingWindow<NewGame>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    standIn.CloseNewGame();
    EXPECT_EQ(existingWindow<NewGame>(), nullptr);
    // The closed dialog may still have its deletion queued, and no event loop runs here to carry
    // it out, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MissingWindowCommands : public ShellTest {};

TEST_F(MissingWindowCommands, ASpriteFileGoesToTheMediaLibrary)
{
    MainWin* window = app->commands().shownWindow();
    window->setProject(smallProject(1));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    const QString file = dir.filePath(QStringLiteral("Ball.png"));
    // Stops the test if the picture cannot be written, so that a later failure points at the
    // import.
    ASSERT_TRUE(picture.save(file, "PNG"));
    EditorWindows standIn;
    standIn.attach(app->commands(), app->preferences(), {});
    standIn.ImportSprite(FolderItem(file));
    ASSERT_EQ(window->cardDocument().project()->Sprites.count(), 1);
    // Sprites are numbered from 1, and the name is that of the file without its extension:
    // Ball.png becomes "Ball".
    EXPECT_EQ(window->cardDocument().project()->Sprites[1]->Name, QByteArray("Ball"));
    EXPECT_TRUE(window->GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());
    // The import also brings up the media manager, which is closed here so that it does not stay
    // open after the test.
    ASSERT_NE(existingWindow<MediaManager>(), nullptr);
    existingWindow<MediaManager>()->close();
}

TEST_F(MissingWindowCommands, TheCardScriptEditorIsBuiltAndEditsTheOpenProject)
{
    editor.openWith(smallProject(2));
    EditorWindows standIn;
    standIn.attach(app->commands(), app->preferences(), {});
    standIn.ShowCardScripts(2);
    ScriptEditor* scripts = openedCardScripts(2);
    ASSERT_NE(scripts, nullptr);
    EXPECT_TRUE(scripts->isVisible());
    EXPECT_TRUE(dialogs().shown().empty());
    // Opening the scripts must not mark the project as changed, or the same check after the typing
    // would prove nothing.
    EXPECT_FALSE(editor.altered());

    // The list row has to be chosen before the typing, since it decides which script receives the
    // text: event 0 ends up in Scripts[0].
    scripts->setListIndex(scripts->eventRow(0));
    scripts->ScriptField->setFocus();
    QTest::keyClicks(scripts->ScriptField, QStringLiteral("gotocard (2"));
    EXPECT_EQ(editor.project()->Cards[2]->Scripts[0], "gotocard (2");
    EXPECT_TRUE(editor.altered());

    // The compile that a run starts with sees the edit at once.
    EXPECT_FALSE(app->compiler().CompileScripts(editor.project(), false, false));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Card 2, Open Card Event, Line 1")));

    // Closing the card editor has to take the script window of its card along.
    editor.window()->CloseMeUp();
    EXPECT_EQ(openedCardScripts(2), nullptr);
}
}
