#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QPointer>
#include <array>
#include <functional>

class GameMenuList;
class CardDocument;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class SelectAllField;

// The "Game Menu Setup" dialog: the title (display name) of the running
// game's own menu and its items, each a name, a command key and a script that
// travels with its row. The rows are a working copy; OK checks the names and
// writes name and items into the project; Cancel drops the working copy and,
// while the menu has no name, says so to whoever opened the dialog.
class GameMenuSetup : public Window {
    Q_OBJECT
public:
    GameMenuSetup(CardDocument& document, std::function<void()> cancelledUnnamed);
    ~GameMenuSetup() override;

    // The columns of the list: position, name, command key, script (never shown).
    static constexpr int NumberColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int KeyColumn = 2;
    static constexpr int ScriptColumn = 3;
    // Typing limits of the in-place editors, and the limits OK checks.
    static constexpr int NameTypingLimit = 24;
    static constexpr int KeyTypingLimit = 1;
    static constexpr int LongestName = 63;
    static constexpr int MostItems = 255;

    // Display Name:, Menu Items:, the separator hint
    std::array<QLabel*, 3> PlainText{};
    SelectAllField* EditField1 = nullptr; // the menu name
    GameMenuList* ListBox1 = nullptr; // the menu items
    QToolButton* BevelButton1 = nullptr; // add an item
    QToolButton* BevelButton2 = nullptr; // remove the selected item
    QPushButton* BevelButton4 = nullptr; // Script of the selected item
    QFrame* Separator1 = nullptr; // line above OK and Cancel
    QPushButton* PushButton1 = nullptr; // Cancel
    QPushButton* PushButton2 = nullptr; // OK

    // Writes each row's position into the number column.
    void NumberRows();
    // Add, Remove, Script, OK and Cancel.
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton4_Action();
    void PushButton2_Action();
    void PushButton1_Action();

    // Shows the slot's dialog, made and filled from the project when none is
    // open, without waiting.
    static void Show(WindowSlot<GameMenuSetup>& slot, CardDocument& document, std::function<void()> cancelledUnnamed);

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EditField1_TextChange();
    void ListBox1_Open();
    void ListBox1_Change();
    // The first row whose name OK refuses, reported; true when every name passes.
    bool namesPass();
    QPointer<CardDocument> document_;
    std::function<void()> cancelledUnnamed_;
};
