/*
 * Checks that the inspector and the script editor stay in step in a project opened from a file.
 * Each test builds a small project in memory, writes it out with ProjectWriter, opens the file
 * through the application's commands and works on the MainWin that this creates. Changes go in
 * through the inspector's controls and are read back from the row list of the window that
 * openedCardScripts finds. These windows are not the fixture's own, so the class here closes them
 * after each test.
 */
#include "editor/card/mainwin.h"
#include "scripteditor/openedcardscripts.h"
#include "editor/inspector/propertieseditor.h"
#include "framework/windows/windowmodule.h"
#include "framework/controls/selectallfield.h"
#include "shell/projectcommands.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "shellfixture.h"
#include "support/openwindow.h"
#include "framework/windows/windowregistry.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

class CardScriptsShell : public ShellTest {
protected:
    // The body of this destructor runs before ShellTest is torn down, so app and editor can still
    // be used here.
    ~CardScriptsShell() override
    {
        for (Window* window : WindowRegistry::windows()) {
            if (window != editor.window())
                window->close();
        }
        // Closing may only schedule a window's deletion. Sending the DeferredDelete events carries
        // it out now, while the application object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared after the windows have gone, so that nothing they store while closing is left
        // behind.
        app->preferences().editor.PropPos.clear();
        app->preferences().editor.propertiesopen = false;
    }
};

// The card editor window that opening a project file makes finds and opens
// the script editor's windows: the inspector's Edit buttons open the card's
// script window at the row, and a new button count reaches its list.
TEST_F(CardScriptsShell, TheInspectorReachesTheScriptWindowsOfTheOpenedProject)
{
    ProjectPtr project = smallProject(2);
    // Cards count from 1, so this is the card that GoToCard(1) shows. It needs two buttons for
    // EditButton(2) to have something to select.
    project->Cards[1]->NumButtons = 2;
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *project);
    const FolderItem file(dir.filePath(QStringLiteral("scripts.qvproj")));
    ASSERT_TRUE(file.writeAll(stream.data()));
    ASSERT_TRUE(app->commands().open(file));
    MainWin* window = existingWindow<MainWin>();
    ASSERT_NE(window, nullptr);
    window->GoToCard(1);

    // Each select function puts the inspector on one kind of item and returns the Edit button that
    // belongs to it. The row is the one the script window must then stand on.
    const struct {
        const char* what;
        std::function<QPushButton*(PropertiesEditor&)> select;
        QString row;
    } cases[] = {
        {"button",
            [window](PropertiesEditor& inspector) {
                window->EditButton(2);
                return inspector.BTNScriptEdit;
            },
            QStringLiteral("   Button #2")},
        {"card",
            [window](PropertiesEditor& inspector) {
                window->CurrentCardSetup();
                return inspector.CARDScriptEdit;
            },
            QStringLiteral("   Open Card")},
    };
    for (const auto& c : cases) {
        PropertiesEditor& inspector = window->palettes().showProperties();
        c.select(inspector)->click();
        ScriptEditor* scripts = openedCardScripts(1);
        ASSERT_NE(scripts, nullptr) << c.what;
        ASSERT_NE(scripts->ListBox1->currentItem(), nullptr) << c.what;
        // Nothing closes the script window between the passes, so the second click has to move the
        // current row from Button #2 to Open Card.
        EXPECT_EQ(scripts->ListBox1->currentItem()->text(), c.row) << c.what;
    }

    // Four buttons: the open window lists two more.
    window->CurrentCardSetup();
    window->palettes().showProperties().CARDbuttons->setCurrentIndex(2);
    ScriptEditor* scripts = openedCardScripts(1);
    ASSERT_NE(scripts, nullptr);
    // Button n is in row n of this list, so row 4 reads Button #4 only once the count has gone
    // from 2 to 4.
    EXPECT_EQ(scripts->ListBox1->item(4)->text(), QStringLiteral("   Button #4"));
}

// The real script window follows what the inspector changes: a caption
// renames its row, and a deleted click area closes the window.
TEST_F(CardScriptsShell, TheOpenScriptWindowFollowsTheInspectorsChanges)
{
    ProjectPtr project = smallProject(1);
    project->Cards[1]->NumButtons = 2;
    // clicknum follows the place in ClickAreas, which counts from 1. The lookups with [1] and [2]
    // below rely on that.
    for (int n = 1; n <= 2; ++n) {
        auto area = std::make_shared<QVClickArea>();
        area->clicknum = n;
        area->width = area->height = 20;
        project->Cards[1]->ClickAreas.append(area);
    }
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *project);
    const FolderItem file(dir.filePath(QStringLiteral("areas.qvproj")));
    ASSERT_TRUE(file.writeAll(stream.data()));
    ASSERT_TRUE(app->commands().open(file));
    MainWin* window = existingWindow<MainWin>();
    ASSERT_NE(window, nullptr);
    window->GoToCard(1);

    window->EditClickArea(window->CurrentCard()->ClickAreas[2]);
    PropertiesEditor& inspector = window->palettes().showProperties();
    inspector.CAScriptEdit->click();
    // A QPointer turns null when its window is deleted, which is how the last check sees the
    // closing. A plain pointer would be left dangling.
    const QPointer<ScriptEditor> scripts = openedCardScripts(1);
    ASSERT_FALSE(scripts.isNull());
    ASSERT_NE(scripts->ListBox1->currentItem(), nullptr);
    EXPECT_EQ(scripts->ListBox1->currentItem()->text(), QStringLiteral("   Click-Area #2"));

    window->EditButton(1);
    inspector.BTNcaption->setText(QStringLiteral(" Door "));
    // The spaces around the typed caption are dropped, while the row keeps its own indent of three
    // spaces.
    EXPECT_EQ(scripts->ListBox1->item(1)->text(), QStringLiteral("   Door"));

    // The window was opened at Click-Area #2 but area 1 is deleted, so it must close even though
    // the area it was opened for remains.
    window->EditClickArea(window->CurrentCard()->ClickAreas[1]);
    // Queued before the click, because the deletion asks its question while click() is still
    // running.
    dialogs().answer(QStringLiteral("OK"));
    inspector.DeleteCA->click();
    // The closed window is deleted by a deferred event, which has to be delivered before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(scripts.isNull());
}
}
