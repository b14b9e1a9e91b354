/*
 * Ties a one-line field to the Edit menu. The constructor registers the field's command handlers,
 * the focus events keep HasFocus, and Event_EnableMenuItems turns items on while that flag is set.
 * The Select All key is caught in keyPressEvent and ends, like the menu command, in the action
 * that asks onSelectAll first.
 */
#include "framework/controls/selectallfield.h"

#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/selectallkey.h"
#include "framework/controls/texteditcommands.h"
#include "framework/controls/textlines.h"

#include <QKeyEvent>

SelectAllField::SelectAllField(QWidget* parent) : QLineEdit(parent)
{
    MenuHandlers::AddMenuHandler(this, MenuItemNames::EditSelectAll, [this] { return _EditSelectAll_Action(); });
    TextEditCommands::bind(this);
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

int SelectAllField::LineCount() const
{
    return TextLines::LineCount(text());
}

int SelectAllField::SelStart() const
{
    // selectionStart() is -1 when nothing is selected, so the caret stands in: with the caret at
    // 4, SelStart and SelEnd are both 4 and SelLength is 0.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int SelectAllField::SelLength() const
{
    return selectionLength();
}

int SelectAllField::SelEnd() const
{
    return SelStart() + SelLength();
}

void SelectAllField::SelectAllText()
{
    setSelection(0, int(text().size()));
    update();
}

QString SelectAllField::SelectedLines() const
{
    return TextLines::SelectedLines(text(), SelStart(), SelLength());
}

bool SelectAllField::_EditSelectAll_Action()
{
    // An empty std::function throws when called, so it is tested first. The field selects its own
    // text when there is no owner's handler or it returns false.
    if (!onSelectAll || !onSelectAll())
        SelectAllText();
    return false;
}

void SelectAllField::Event_EnableMenuItems()
{
    if (!HasFocus)
        return;
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::EditSelectAll))
            item->setEnabled(true);
    }
    TextEditCommands::enable(*this);
}

void SelectAllField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A menu that closes gives the focus back; the field never lost it.
    if (event->reason() == Qt::PopupFocusReason && HasFocus)
        return;
    HasFocus = true;
    emit GotFocus();
}

void SelectAllField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // An open menu takes the keys for a while; its commands still reach this field.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Cleared before the menus are enabled again, so that Event_EnableMenuItems of this field
    // returns at once if it is run.
    HasFocus = false;
    MenuHandlers::EnableMenuItems();
    emit LostFocus();
}

void SelectAllField::keyPressEvent(QKeyEvent* event)
{
    // Comes before QLineEdit, which would select the text itself without asking onSelectAll.
    if (SelectAllKey::handle(this, event, [this] { return _EditSelectAll_Action(); }))
        return;
    QLineEdit::keyPressEvent(event);
}
