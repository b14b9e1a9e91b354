#pragma once

#include "framework/windows/window.h"
#include "model/project/project.h"

#include <QByteArray>
#include <array>
#include <functional>

struct ScriptEditorSettings;
class ProjectDocument;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QToolBar;
class ScriptLocation;
class ScriptArea;
class SelectAllField;

// The editor of every script that belongs to no card: the 21 global event
// scripts, the user methods and the scripts of the game's own menu items.
// The list names them under three headings; the selected row's script is
// edited in ScriptField, a method's name, parameters and return kind in the
// band above it. Every edit goes straight into the document's project, is
// announced and marks it changed; the list follows the document's changes
// of the global scripts, the game menu and the project. Its owner keeps the
// one it opens in a window slot.
class GlobalScriptEditor : public Window {
    Q_OBJECT
public:
    // showReference opens the scripting reference (Scripting Help). The
    // settings are the script editors': the script font, and the open flag
    // the window keeps while it is open.
    GlobalScriptEditor(ProjectDocument& document, ScriptEditorSettings& settings, std::function<void()> showReference);
    ~GlobalScriptEditor() override;

    // Fixed rows of the list: the event rows follow "Events", method k is
    // row MethodsHeadingRow + k.
    static constexpr int EventsHeadingRow = 0;
    static constexpr int MethodsHeadingRow = 23;

    // True while no script is loaded and while a selection loads one: the
    // change handlers then store nothing.
    bool IgnoreScptChg = true;

    QToolBar* Toolbar;
    QAction* ToolbarItem3; // New Method
    QAction* ToolbarItem6; // Delete
    QAction* ToolbarItem4; // Import
    QAction* ToolbarItem5; // Export
    QAction* ToolbarItem1; // Format Script
    QAction* ToolbarItem2; // Scripting Help
    QListWidget* ListBox1; // the events, methods and menu items
    ScriptArea* ScriptField;
    std::array<QLabel*, 3> PlainText;
    SelectAllField* MName;
    SelectAllField* MParam;
    QComboBox* MReturn;
    QLabel* lines;

    // The method of the selected row, or nullptr when it is no method row.
    QVMethodPtr SelectedMethod() const;
    // The game menu item of the selected row, or nullptr.
    QVGameMenuItemPtr SelectedMenuItem() const;
    // Shows or hides the method band, moving the script field below it.
    void handleMethod(bool show);
    QByteArray GetNewMethodName(const QByteArray& stem) const;
    // Renames the method in the name field when another method bears its name.
    void checkmethodnamedupe();

    // The row of a global event, method or game menu item script; -1 when
    // the list has none for it.
    int RowOf(const ScriptLocation& location) const;
    // Selects the script's row and marks the line with the message under it;
    // with no line, shows the message alone. A script the list lacks only
    // brings the window forward.
    void ShowBadScript(const ScriptLocation& location, int line, const QString& message);

    // The toolbar's commands.
    void NewMethod();
    void DeleteMethod();
    void ImportMethod();
    void ExportMethod();
    void FormatScript();
    void ScriptingHelp();

public slots:
    // Rebuilds the list from the project; no row is selected afterwards.
    void SetupListbox();

protected:
    void Open() override;
    void Close() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RowKind { None, Event, Method, MenuItem };
    struct RowScript {
        RowKind kind = RowKind::None;
        // The event number, the method number (from 1) or the item index (from 0).
        int index = -1;
    };

    ProjectPtr project() const;
    RowScript scriptOfRow(int row) const;
    int selectedRow() const;
    // Where a new or imported method's row goes: after the last method row.
    void addMethodRow(int number);
    void setAltered();
    void rebuildCompletion();
    void layoutControls();

    void ListBox1_Change();
    void ScriptField_SelChange();
    void ScriptField_TextChange();
    bool MName_KeyDown(QKeyEvent* key);
    void MName_TextChange();
    void MName_LostFocus();
    bool MParam_KeyDown(QKeyEvent* key);
    void MParam_TextChange();
    void MReturn_Change();
    void Event_EnableMenuItems();

    ProjectDocument& document_;
    ScriptEditorSettings& settings_;
    std::function<void()> showReference_;
    QWidget* content_;
    bool methodBandShown_ = false;
    // True while this window announces its own change: the list stays.
    bool announcing_ = false;
};
