/*
 * Makes menus scroll and sends a menu back to its top when it hides. polish installs the style as
 * an event filter on each QMenu, the Hide event leads to rewind, and rewind briefly changes what
 * styleHint answers for that one menu.
 */
#include "framework/windows/menustyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

MenuStyle::MenuStyle(const QString& base) : QProxyStyle(base) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returned) const
{
    // The null check matters: outside rewind rewinding_ is null, and a query without a widget
    // would match it.
    if (hint == SH_Menu_Scrollable)
        return widget && widget == rewinding_ ? 0 : 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void MenuStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QMenu*>(widget))
        widget->installEventFilter(this);
}

void MenuStyle::unpolish(QWidget* widget)
{
    if (qobject_cast<QMenu*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool MenuStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        if (auto* menu = qobject_cast<QMenu*>(watched))
            rewind(menu);
    }
    return QProxyStyle::eventFilter(watched, event);
}

void MenuStyle::rewind(QMenu* menu)
{
    QEvent change(QEvent::StyleChange);
    rewinding_ = menu;
    // Sent, not posted: the menu must query styleHint while rewinding_ still names it.
    QCoreApplication::sendEvent(menu, &change);
    rewinding_ = nullptr;
    QCoreApplication::sendEvent(menu, &change);
}
