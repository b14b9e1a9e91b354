/*
 * Drives the game menu dialog the way an author would and checks what it shows, refuses and
 * stores. Each test builds a project with a menu, opens it in a card editor window and brings up
 * the dialog with editor(). It then edits the rows of ListBox1, presses OK (PushButton2) or Cancel
 * (PushButton1), and compares the project's items with what was expected. Rows live in the dialog
 * until OK accepts them, so the project's own list must stay as it was until then.
 */
#include "dialogfixture.h"

#include "editor/projectdialogs/gamemenulist.h"
#include "framework/controls/selectallfield.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// A menu item by value. Tests can hold rows read from a project next to expected ones without
// touching the items the project shares out by pointer.
struct Row {
    QString name;
    QString key;
    QByteArray script;
};

class GameMenuSetupTest : public DialogTest {
protected:
    // A project whose game menu is named and holds these items.
    MainWin* openWithMenu(const QString& name, const std::vector<Row>& rows)
    {
        ProjectPtr project = cardProject(2);
        project->Settings.GameMenuName = name;
        project->Settings.HasGameMenu = true;
        for (const Row& row : rows) {
            auto item = std::make_shared<QVGameMenuItem>();
            item->Text = row.name;
            item->CommandKey = row.key;
            item->script = row.script;
            // Any value but 0 would serve. OK has to put 0 here for each item, and a test could
            // not see that if the items began at 0.
            item->compiledScript = 7;
            project->GameMenuItems.push_back(item);
        }
        return open(project);
    }
    // The open dialog (the settings window may have opened it), or one shown.
    GameMenuSetup* editor()
    {
        // Looking first matters when the menu is on but has no name: opening the settings window
        // then brings the dialog up by itself, and the test must work on that one.
        if (GameMenuSetup* open = existingWindow<GameMenuSetup>())
            return open;
        GameMenuSetup::Show(menuSetup, existingWindow<MainWin>()->cardDocument(), {});
        return existingWindow<GameMenuSetup>();
    }
    static std::vector<Row> items(const MainWin* window)
    {
        // Copies the items as they stand at the time of the call, so a list taken before OK does
        // not follow later changes.
        std::vector<Row> rows;
        for (const QVGameMenuItemPtr& item : window->project()->GameMenuItems)
            rows.push_back({item->Text, item->CommandKey, item->script});
        return rows;
    }
    static QStringList names(const MainWin* window)
    {
        QStringList list;
        for (const Row& row : items(window))
            list << row.name;
        return list;
    }

    // The slot handed to Show when editor() has to open the dialog itself. A dialog brought up by
    // the settings window does not come through this slot, which is why editor() asks
    // existingWindow for the result and not the slot.
    WindowSlot<GameMenuSetup> menuSetup;
};

TEST_F(GameMenuSetupTest, OpensOnTheProjectsMenuWithNoRowSelected)
{
    MainWin* window = openWithMenu(QStringLiteral("Spells"), {{QStringLiteral("Fire"), QStringLiteral("F"), "beep"},
                                                              {QStringLiteral("-"), QString(), ""}});
    GameMenuSetup* d = editor();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Game Menu Setup"));
    EXPECT_EQ(d->EditField1->text(), QStringLiteral("Spells"));
    EXPECT_EQ(d->EditField1->maxLength(), 16);
    EXPECT_TRUE(d->PushButton2->isEnabled());
    ASSERT_EQ(d->ListBox1->rowCount(), 2);
    EXPECT_EQ(d->ListBox1->cellText(0, GameMenuSetup::NumberColumn), QStringLiteral("1."));
    EXPECT_EQ(d->ListBox1->cellText(1, GameMenuSetup::NumberColumn), QStringLiteral("2."));
    EXPECT_EQ(d->ListBox1->cellText(0, GameMenuSetup::NameColumn), QStringLiteral("Fire"));
    EXPECT_EQ(d->ListBox1->cellText(0, GameMenuSetup::KeyColumn), QStringLiteral("F"));
    EXPECT_EQ(d->ListBox1->script(0), QByteArray("beep"));
    // The script travels as a hidden cell of its row. Removing or dragging a row therefore carries
    // the script along, and the later tests rely on that.
    EXPECT_TRUE(d->ListBox1->isColumnHidden(GameMenuSetup::ScriptColumn));
    // The keys are chosen with Ctrl held, and the column says so.
    EXPECT_EQ(d->ListBox1->horizontalHeaderItem(GameMenuSetup::KeyColumn)->text(), QStringLiteral("Ctrl"));
    EXPECT_TRUE(d->ListBox1->selectedItems().isEmpty());
    // Filling the fields and the list on opening must not count as an edit.
    EXPECT_FALSE(window->GetAltered());

    // Clearing the name disables OK; one character enables it again; a 17th is not taken.
    d->EditField1->clear();
    EXPECT_FALSE(d->PushButton2->isEnabled());
    QTest::keyClicks(d->EditField1, QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(d->EditField1->text(), QStringLiteral("abcdefghijklmnop"));
    EXPECT_TRUE(d->PushButton2->isEnabled());
}

TEST_F(GameMenuSetupTest, CancelUnticksTheGameMenuBoxOnlyWithoutAName)
{
    // Without a name the settings window has already opened the dialog and editor() finds it; with
    // "Spells" editor() opens it. Cancel has to work for both ways in.
    for (const QString& name : {QString(), QStringLiteral("Spells")}) {
        MainWin* window = openWithMenu(name, {{QStringLiteral("Fire"), QString(), "beep"}});
        GameSetupWindow* setup = gameSetup(window);
        ASSERT_TRUE(setup->CheckBox5->isChecked());
        GameMenuSetup* d = editor();
        EXPECT_EQ(d->PushButton2->isEnabled(), !name.isEmpty());
        d->BevelButton1->click(); // a row added, then dropped by Cancel
        // Cleared right before Cancel, so that the mark read below can come from Cancel alone and
        // not from the opening or the added row.
        window->SetAltered(false);
        d->PushButton1->click();
        EXPECT_EQ(existingWindow<GameMenuSetup>(), nullptr);
        EXPECT_EQ(setup->CheckBox5->isChecked(), !name.isEmpty()) << name.toStdString();
        EXPECT_EQ(window->project()->Settings.HasGameMenu, !name.isEmpty());
        EXPECT_EQ(window->GetAltered(), name.isEmpty()); // unticking is a change of the setting
        // The project still has its one item, because the row added above was in the dialog's list
        // alone.
        EXPECT_EQ(window->project()->GameMenuItems.size(), 1u);
        // Removes the settings window along with its round, so that the next round gets one built
        // from its own project.
        delete setup;
    }
}

TEST_F(GameMenuSetupTest, AddStopsAt255RowsAndRemoveNeedsASelection)
{
    std::vector<Row> rows;
    // 254 rows leave room for exactly one more. Each script is the number in the item's name, so a
    // script that ended up beside the wrong name can be told at once.
    for (int i = 1; i <= 254; ++i)
        rows.push_back({QStringLiteral("Item %1").arg(i), QString(), QByteArray::number(i)});
    MainWin* window = openWithMenu(QStringLiteral("Big"), rows);
    GameMenuSetup* d = editor();

    // Remove with no row selected leaves the list as it is.
    d->BevelButton2->click();
    EXPECT_EQ(d->ListBox1->rowCount(), 254);

    d->BevelButton1->click();
    EXPECT_EQ(d->ListBox1->rowCount(), 255);
    // The new row becomes the current one. Rows count from 0, so row 254 is the 255th and shows
    // "255.", and Remove can act on it straight away.
    EXPECT_EQ(d->ListBox1->currentRow(), 254);
    EXPECT_EQ(d->ListBox1->cellText(254, GameMenuSetup::NumberColumn), QStringLiteral("255."));
    EXPECT_TRUE(d->BevelButton2->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());
    d->BevelButton1->click();
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("You may only have up to 255 game menu items.")});
    EXPECT_EQ(d->ListBox1->rowCount(), 255);

    // Removing a row takes its script with it.
    d->ListBox1->selectRow(1);
    d->BevelButton2->click();
    EXPECT_EQ(d->ListBox1->rowCount(), 254);
    EXPECT_EQ(d->ListBox1->cellText(1, GameMenuSetup::NameColumn), QStringLiteral("Item 3"));
    EXPECT_EQ(d->ListBox1->cellText(1, GameMenuSetup::NumberColumn), QStringLiteral("2."));
    // The row added above now sits at 253 and has no name yet. OK refuses blank names, so it needs
    // one before the list can be stored.
    d->ListBox1->setCellText(253, GameMenuSetup::NameColumn, QStringLiteral("Last"));
    d->PushButton2->click();
    const std::vector<Row> stored = items(window);
    ASSERT_EQ(stored.size(), 254u);
    // Name and script moved up together: stored[1] is "Item 3" with script "3". A script left
    // behind would show "2" here.
    EXPECT_EQ(stored[1].script, QByteArray("3"));
    EXPECT_EQ(stored[253].name, QStringLiteral("Last"));
    EXPECT_TRUE(stored[253].script.isEmpty());
}

TEST_F(GameMenuSetupTest, OkReportsTheFirstInvalidRowAndStoresOnlyTheDisplayName)
{
    // The two lengths on either side of the limit: 63 is accepted and 64 refused.
    const QString n63(63, QLatin1Char('n'));
    const QString n64(64, QLatin1Char('n'));
    const QString blank = QStringLiteral("Menu names must be filled in. Please try again.");
    const QString tooLong = QStringLiteral("Shorten the name to 63 characters or less and try again.");
    const QString unique = QStringLiteral("Each menu name must be unique.");
    // Rows are checked from the top and the first bad one is reported whatever its fault: a blank
    // row 2 wins over a long row 3, and the other way round. A duplicate is reported at its later
    // row, so two "-" in rows 2 and 4 give #4. Upper and lower case count as the same name, but
    // spaces count as text: "   " is not blank, and " a" differs from "a". An empty list is
    // accepted.
    const struct {
        QStringList names;
        QString message; // empty: accepted
    } cases[] = {
        {{QStringLiteral("A"), QString(), n64}, QStringLiteral("Menu item #2 has a blank name.\n\n") + blank},
        {{QStringLiteral("A"), n64, QString()}, QStringLiteral("Menu item #2's name is too long.\n\n") + tooLong},
        {{n63, QStringLiteral("-"), QStringLiteral("B"), QStringLiteral("-")},
         QStringLiteral("Menu item #4 has a duplicate name.\n\n") + unique},
        {{QStringLiteral("Open"), QStringLiteral("open")}, QStringLiteral("Menu item #2 has a duplicate name.\n\n") + unique},
        {{n63, QStringLiteral("-"), QStringLiteral("   "), QStringLiteral(" a"), QStringLiteral("a")}, QString()},
        {{}, QString()},
    };
    for (const auto& c : cases) {
        MainWin* window = openWithMenu(QStringLiteral("Old"), {{QStringLiteral("Kept"), QStringLiteral("K"), "x"}});
        GameMenuSetup* d = editor();
        // Drops the "Kept" row from the dialog so that the list holds the names of the case alone.
        // The project still has the item, which shows later whether a refused OK wrote anything.
        d->ListBox1->setRowCount(0);
        for (const QString& name : c.names) {
            d->BevelButton1->click();
            d->ListBox1->setCellText(d->ListBox1->rowCount() - 1, GameMenuSetup::NameColumn, name);
        }
        d->EditField1->setText(QStringLiteral("New"));
        // Forgets messages from the steps before, so that what is counted below was shown by OK.
        dialogs().reset();
        d->PushButton2->click();
        // Checked before the cases part, since the display name is written whether or not the rows
        // pass.
        EXPECT_EQ(window->project()->Settings.GameMenuName, QStringLiteral("New"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs().shown().empty()) << c.names.join(',').toStdString();
            EXPECT_EQ(names(window), c.names);
            EXPECT_TRUE(window->GetAltered());
            EXPECT_EQ(existingWindow<GameMenuSetup>(), nullptr);
        } else {
            EXPECT_EQ(dialogs().texts(), QStringList{c.message});
            EXPECT_EQ(names(window), QStringList{QStringLiteral("Kept")});
            EXPECT_FALSE(window->GetAltered());
            // A refused OK leaves the same dialog open with all its rows, so the author can
            // correct the bad one.
            EXPECT_EQ(existingWindow<GameMenuSetup>(), d);
            EXPECT_EQ(d->ListBox1->rowCount(), c.names.size());
            // Cancel afterwards keeps the typed display name, not the rows.
            d->PushButton1->click();
            EXPECT_EQ(window->project()->Settings.GameMenuName, QStringLiteral("New"));
            EXPECT_EQ(names(window), QStringList{QStringLiteral("Kept")});
        }
    }
}

TEST_F(GameMenuSetupTest, OkWritesUpperCaseKeysAndEveryScriptWithItsName)
{
    // Keys are given in lower case here and one more is typed below, to show that both stored and
    // new keys come out as capitals.
    MainWin* window = openWithMenu(QStringLiteral("Spells"), {{QStringLiteral("Fire"), QStringLiteral("f"), "fire"},
                                                              {QStringLiteral("Ice"), QString(), "ice"},
                                                              {QStringLiteral("Wind"), QStringLiteral("w"), "wind"}});
    GameMenuSetup* d = editor();
    d->ListBox1->setCellText(1, GameMenuSetup::KeyColumn, QStringLiteral("i"));

    // Drag the first row onto the last.
    d->ListBox1->selectRow(0);
    const QModelIndexList dragged = d->ListBox1->selectionModel()->selectedIndexes();
    // Played as three events to the viewport in the order Qt sends them, because a real drag would
    // run a loop of its own and wait for the mouse. The events keep a bare pointer to the data, so
    // this pointer must outlive the drop.
    std::unique_ptr<QMimeData> data(d->ListBox1->model()->mimeData(dragged));
    // Row 2 is the last. Fire dropped there has to end up behind Wind, with Ice and Wind each
    // moving up one.
    const QPoint target = d->ListBox1->visualRect(d->ListBox1->model()->index(2, 1)).center();
    QWidget* viewport = d->ListBox1->viewport();
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // Still three rows: the dragged one is neither left behind as a copy nor lost.
    EXPECT_EQ(d->ListBox1->rowCount(), 3);

    // Set up after the edits, so it counts what OK announces: one signal for the whole list, not
    // one for each item.
    QSignalSpy announced(&window->document(), &ProjectDocument::gameMenuChanged);
    d->PushButton2->click();
    EXPECT_EQ(announced.count(), 1);
    const std::vector<Row> stored = items(window);
    ASSERT_EQ(stored.size(), 3u);
    // The new order with each script beside its own name. "I" comes from the "i" typed into the
    // cell, "F" and "W" from the keys the project began with.
    const Row expected[] = {{QStringLiteral("Ice"), QStringLiteral("I"), "ice"},
                            {QStringLiteral("Wind"), QStringLiteral("W"), "wind"},
                            {QStringLiteral("Fire"), QStringLiteral("F"), "fire"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i].name, expected[i].name) << i;
        EXPECT_EQ(stored[i].key, expected[i].key) << i;
        EXPECT_EQ(stored[i].script, expected[i].script) << i;
    }
    // The items began with 7. After OK each must hold 0, also those whose script did not change.
    for (const QVGameMenuItemPtr& item : window->project()->GameMenuItems)
        EXPECT_EQ(item->compiledScript, 0u);
    EXPECT_TRUE(window->GetAltered());
}

TEST_F(GameMenuSetupTest, InPlaceEditorsKeepTheirLimitsHoweverTheyOpen)
{
    openWithMenu(QStringLiteral("Spells"), {{QStringLiteral("Fire"), QStringLiteral("F"), ""}});
    GameMenuSetup* d = editor();
    GameMenuList* list = d->ListBox1;
    // Names stop at 24 characters and keys at one. Each limit is tried both ways an editor can
    // open, so a limit set on one path alone would fail.
    const struct {
        int column;
        bool byKey; // typing into the selected cell rather than the edit call
        QString typed;
        QString kept;
    } cases[] = {
        {GameMenuSetup::NameColumn, false, QString(30, QLatin1Char('a')), QString(24, QLatin1Char('a'))},
        {GameMenuSetup::NameColumn, true, QString(30, QLatin1Char('b')), QString(24, QLatin1Char('b'))},
        {GameMenuSetup::KeyColumn, false, QStringLiteral("xy"), QStringLiteral("x")},
        {GameMenuSetup::KeyColumn, true, QStringLiteral("zq"), QStringLiteral("z")},
    };
    for (const auto& c : cases) {
        list->setCurrentCell(0, c.column);
        if (c.byKey)
            QTest::keyClick(list, c.typed[0].toLatin1()); // the key opens the editor and is its first
        else
            list->editItem(list->item(0, c.column));
        // The editor is a child of the list for as long as a cell is open, so finding a line edit
        // means that a cell is being edited.
        auto* editor = list->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The cell still holds "Fire" or the text of an earlier case. Selecting it lets the typing
        // replace it; otherwise the old text would use up part of the limit.
        if (!c.byKey)
            editor->selectAll();
        // On the key path the first character is in the editor already, so just the rest is typed:
        // for "zq" that is "q", which must be turned away.
        QTest::keyClicks(editor, c.byKey ? c.typed.mid(1) : c.typed);
        list->commitOpenEdit();
        // Qt deletes a closed cell editor later, through a posted event. Without running those
        // events here, findChild could return the old editor in the next round, and the check for
        // no editor at the end would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(list->cellText(0, c.column), c.kept) << c.column << c.byKey;
    }
    // The number cell is not edited.
    list->editItem(list->item(0, GameMenuSetup::NumberColumn));
    EXPECT_EQ(list->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(list->cellText(0, GameMenuSetup::NumberColumn), QStringLiteral("1."));
}
}
