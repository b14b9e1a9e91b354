/*
 * Connects text controls to the Edit menu in two halves. The bind functions register a handler per
 * command with MenuHandlers, each acting on the control it was bound to. The enable functions look
 * at the control's selection, its right to change and the clipboard, and turn on the items that
 * fit. Areas whose whole text may change share two templates; the line field and the partly
 * changeable area have their own lists.
 */
#include "framework/controls/texteditcommands.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/controls/fieldpaste.h"
#include "framework/controls/pastedtext.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextCursor>

namespace names = MenuItemNames;

namespace {
// Never turns an item off: when on is false, the item keeps the state it had. A menu bar without
// the item is passed over.
void enableItem(const QString& name, bool on)
{
    if (!on)
        return;
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(name))
            item->setEnabled(true);
    }
}

// Told by the formats on offer, never waiting on another program: its text
// is read only when pasted.
bool clipboardHasText()
{
    return ClipboardFormats::clipboardMayOffer(PastedText::formats(false));
}

// Removes the selection without touching the clipboard, unlike cut. textCursor() returns a copy,
// so the cursor is set back to put the area's caret where the text was; with no selection nothing
// is removed.
template <class Area>
void clearSelection(Area& area)
{
    QTextCursor cursor = area.textCursor();
    cursor.removeSelectedText();
    area.setTextCursor(cursor);
}

// The handler returns true even when the action changes nothing, such as an undo with nothing to
// undo, so the command stops here. It holds a plain pointer and must not run after the control is
// gone.
template <class Control, class Action>
void bindCommand(Control* control, const QString& name, Action action)
{
    MenuHandlers::AddMenuHandler(control, name, [control, action] {
        action(*control);
        return true;
    });
}

// What applies now of the commands of a text area whose whole text may
// change; the clipboard is asked only for an area that may take a paste.
template <class Area, class PasteOffered>
void enableWholeText(const Area& area, PasteOffered pasteOffered)
{
    // A read-only area with a selection gets Copy alone; an editable one without a selection can
    // get Undo and Paste, but not Cut, Copy or Clear.
    const bool editable = !area.isReadOnly();
    const bool selection = area.textCursor().hasSelection();
    enableItem(names::EditUndo, editable && area.document()->isUndoAvailable());
    enableItem(names::EditCut, editable && selection);
    enableItem(names::EditCopy, selection);
    enableItem(names::EditPaste, editable && pasteOffered());
    enableItem(names::EditClear, editable && selection);
}

// The commands of a text area whose whole text may change.
template <class Area>
void bindWholeText(Area* area)
{
    bindCommand(area, names::EditUndo, [](Area& a) { a.undo(); });
    bindCommand(area, names::EditCut, [](Area& a) { a.cut(); });
    bindCommand(area, names::EditCopy, [](Area& a) { a.copy(); });
    bindCommand(area, names::EditPaste, [](Area& a) { a.paste(); });
    bindCommand(area, names::EditClear, [](Area& a) { clearSelection(a); });
}
}

void TextEditCommands::bind(QPlainTextEdit* area)
{
    bindWholeText(area);
}

void TextEditCommands::bind(QLineEdit* field)
{
    bindCommand(field, names::EditUndo, [](QLineEdit& f) { f.undo(); });
    bindCommand(field, names::EditCut, [](QLineEdit& f) { f.cut(); });
    bindCommand(field, names::EditCopy, [](QLineEdit& f) { f.copy(); });
    bindCommand(field, names::EditPaste, [](QLineEdit& f) { FieldPaste::paste(f); });
    bindCommand(field, names::EditClear, [](QLineEdit& f) { f.del(); });
}

void TextEditCommands::bind(QTextEdit* area)
{
    bindWholeText(area);
    // Not handled: the window and the application see Select All too.
    MenuHandlers::AddMenuHandler(area, names::EditSelectAll, [area] {
        area->selectAll();
        return false;
    });
}

// mayChange is asked when a command runs, not when it is bound, so the answer follows the
// selection of that moment. On false the text stays as it is, yet the command still counts as
// handled. The function must not be empty, since it is called untested.
void TextEditCommands::bind(QTextEdit* area, std::function<bool()> mayChange)
{
    bindCommand(area, names::EditCopy, [](QTextEdit& a) { a.copy(); });
    bindCommand(area, names::EditCut, [mayChange](QTextEdit& a) {
        if (mayChange())
            a.cut();
    });
    bindCommand(area, names::EditPaste, [mayChange](QTextEdit& a) {
        if (mayChange())
            a.paste();
    });
    bindCommand(area, names::EditClear, [mayChange](QTextEdit& a) {
        if (mayChange())
            clearSelection(a);
    });
}

void TextEditCommands::enable(const QPlainTextEdit& area)
{
    // The function itself is passed, not its result, so that a read-only area never asks the
    // clipboard.
    enableWholeText(area, clipboardHasText);
}

// Here the caller passes the answer for the present selection. Undo is left alone, as the matching
// bind registers no handler for it.
void TextEditCommands::enable(const QTextEdit& area, bool mayChange)
{
    const bool selection = area.textCursor().hasSelection();
    enableItem(names::EditCut, mayChange && selection);
    enableItem(names::EditCopy, selection);
    enableItem(names::EditPaste, mayChange && clipboardHasText());
    enableItem(names::EditClear, mayChange && selection);
}

void TextEditCommands::enable(const QTextEdit& area)
{
    enableWholeText(area, [&area] { return area.canPaste(); });
    // Select All needs no selection or right to change, so it is turned on for a read-only or
    // empty area too.
    enableItem(names::EditSelectAll, true);
}

void TextEditCommands::enable(const QLineEdit& field)
{
    const bool editable = !field.isReadOnly();
    const bool selection = field.hasSelectedText();
    // A password field gives nothing away.
    const bool shown = field.echoMode() == QLineEdit::Normal;
    enableItem(names::EditUndo, editable && field.isUndoAvailable());
    // Only Cut and Copy depend on the echo mode, as they put the text on the clipboard; a password
    // field can still be pasted into and cleared. Every mode other than Normal counts as hidden.
    enableItem(names::EditCut, editable && selection && shown);
    enableItem(names::EditCopy, selection && shown);
    enableItem(names::EditPaste, editable && clipboardHasText());
    enableItem(names::EditClear, editable && selection);
}
