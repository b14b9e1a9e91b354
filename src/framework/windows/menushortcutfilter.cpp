/*
 * Qt sends ShortcutOverride before it matches a shortcut, so an application-wide event filter uses
 * that moment to refresh the enabling when the key is a noted command key.
 */
#include "framework/windows/menushortcutfilter.h"

#include "framework/windows/menuhandlers.h"

#include <QCoreApplication>
#include <QKeyEvent>

void MenuShortcutFilter::ensureInstalled()
{
    static MenuShortcutFilter* filter = nullptr;
    QCoreApplication* const qt = QCoreApplication::instance();
    // Before the application object exists nothing is recorded, so a later call can still install
    // the filter.
    if (filter || !qt)
        return;
    filter = new MenuShortcutFilter;
    filter->setParent(qt);
    qt->installEventFilter(filter);
}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the numeric pad carry KeypadModifier, which would keep them from matching.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const auto keyCode = Qt::Key(key->key());
        // "Cmd+?" arrives with Shift held.
        if (MenuHandlers::isShortcut(QKeyCombination(modifiers, keyCode).toCombined())
            || MenuHandlers::isShortcut(QKeyCombination(modifiers & ~Qt::ShiftModifier, keyCode).toCombined()))
            MenuHandlers::EnableMenuItems();
    }
    return QObject::eventFilter(watched, event);
}
