#include "shell/fontfontname.h"

#include "framework/menubar.h"
#include "framework/menuitemnames.h"
#include "framework/runtimeexception.h"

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
