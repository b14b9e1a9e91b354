#pragma once

#include "framework/windows/window.h"
#include "model/project/qvcard.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class CardScriptWindows;
struct ScriptEditorSettings;
class ProjectDocument;
class QAction;
class QLabel;
class QListWidget;
class QToolBar;
class ScriptArea;
class ScriptLocation;

// The window in which the author writes the scripts of one card: a list of
// its buttons, click areas and events on the left, the chosen script on the
// right. Every change of the text goes straight into the card of the
// document's project and marks it changed; there is no separate save. The
// list follows the card's buttons and click areas as the document announces
// them. A card has at most one, which its owner keeps among its card script
// windows.
class ScriptEditor : public Window {
    Q_OBJECT
public:
    // showReference opens the scripting reference (Scripting Help); the
    // settings (the script font) are the script editors'.
    ScriptEditor(ProjectDocument& document, ScriptEditorSettings& settings, std::function<void()> showReference);

    // The window of card n of the document's project: the open one of the
    // owner's brought to the front, or a new one, kept there and shown. None
    // when the project has no card n.
    static ScriptEditor* ScriptWindow(CardScriptWindows& windows, ProjectDocument& document,
                                      ScriptEditorSettings& settings, int32_t n, std::function<void()> showReference);
    // Opens the window (among the owner's) of the card that holds the script (a card's event,
    // button or click-area script), chooses the script's row and gives the
    // field the focus; with a line of 1 or more, selects that line (from 1)
    // and shows the message in an error note under it. None for a location
    // of another kind or a card, button or click area the project lacks.
    static ScriptEditor* ShowBadScript(CardScriptWindows& windows, ProjectDocument& document,
                                       ScriptEditorSettings& settings, const ScriptLocation& location, int32_t line,
                                       const QString& message, std::function<void()> showReference);

    // The card's number in the project, from 1.
    int32_t myCardNum = 0;
    // While true, changes of the field's text are not stored.
    bool IgnoreScptChg = false;

    QListWidget* ListBox1; // the card's events, buttons and click areas
    ScriptArea* ScriptField;
    QLabel* lines;
    QToolBar* Toolbar;
    QAction* ToolbarItem1; // Format Script
    QAction* ToolbarItem2; // Scripting Help

    // The card, looked up afresh; none when the project no longer has it.
    QVCardPtr myCard() const;
    // Appends the rows of the card's scripts (called once, on a new window).
    void SetupListbox();
    // Chooses a row as a click does, loading its script.
    void setListIndex(int row);
    int ListIndex() const;
    // The rows of button n, click area n, and the card event of that number.
    int buttonRow(int32_t n) const;
    int clickAreaRow(int32_t n) const;
    int eventRow(int32_t event) const;

    void ListBox1_Change();
    void ScriptField_SelChange();
    void ScriptField_TextChange();
    // Format Script: re-indents the script; with Option, Command and Control
    // held (Shift not), normalises it instead.
    void ToolbarItem1_Action();
    void ToolbarItem2_Action();

protected:
    void Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The script of the chosen row, by the row's index and text; nullptr for
    // a heading, a separator, or an object the card no longer has.
    QByteArray* selectedScript() const;
    void ScriptField_Open();
    // The card's button count or captions changed: surplus rows go, missing
    // ones come in as "Button #n", and a row whose button's caption changed
    // since it was labelled takes the new one.
    void followButtons();
    // A click area came: its row goes in after the last one. One went: the
    // rows no longer match the card's numbering, so the window closes (every
    // script is already in the card) and the next opening lists the card anew.
    void followClickAreas();
    void Event_EnableMenuItems();
    void layoutControls();

    ProjectDocument& document_;
    ScriptEditorSettings& settings_;
    std::function<void()> showReference_;
    QWidget* content_;
    // The caption each button row was labelled from, row 1 first.
    QStringList listedCaptions_;
};
