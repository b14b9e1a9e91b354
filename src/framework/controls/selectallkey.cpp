/*
 * Sends the Select All key through the menu dispatch when the control is the focused one,
 * otherwise straight to selectAll; the key counts as handled whatever either of them returns.
 */
#include "framework/controls/selectallkey.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"

#include <QKeyEvent>

bool SelectAllKey::handle(const QWidget* control, QKeyEvent* event, const std::function<bool()>& selectAll)
{
    if (!event->matches(QKeySequence::SelectAll))
        return false;
    if (MenuHandlers::focusedControl() == control)
        MenuHandlers::dispatch(MenuItemNames::EditSelectAll);
    else
        selectAll();
    event->accept();
    return true;
}
