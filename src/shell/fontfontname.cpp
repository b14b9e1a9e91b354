/*
 * Sets itself up as a blank font item and hands itself to the application's menu bar for placing.
 * Without a menu bar the constructor throws.
 */
#include "shell/fontfontname.h"

#include "framework/windows/menubar.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/runtimeexception.h"

fontfontname::fontfontname()
{
    setName(MenuItemNames::fontfontname);
    setAutoEnable(false);
    setIndex(0);
    setText(QString());
    setCommandKey(QString());
    MenuBar* bar = MenuBar::application();
    if (!bar)
        throw NilObjectException(QStringLiteral("The application has no menu bar"));
    bar->InstallClone(this);
}
