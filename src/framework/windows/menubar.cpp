/*
 * Holds menu titles whose menus and actions are shared by every window that shows the bar. Each
 * bar enters itself in a list of existing bars and leaves it on destruction. Append prepares a
 * title's menu, which installOn later puts into a window's own QMenuBar, while installKeysOn adds
 * just the actions. Searches by name walk the item tree afresh, so they see items inserted later.
 */
#include "framework/windows/menubar.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/core/runtimeexception.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {
QList<MenuBar*>& bars()
{
    static QList<MenuBar*> list;
    return list;
}
MenuBar* applicationBar = nullptr;

// Depth first: an item comes before its own subitems, and those before its next sibling. The
// parent itself is left out.
void collect(const MenuItem& parent, QList<MenuItem*>& items)
{
    for (int i = 0; i < parent.Count(); ++i) {
        items.append(parent.Item(i));
        collect(*parent.Item(i), items);
    }
}
}

MenuBar::MenuBar()
{
    bars().append(this);
}

MenuBar::~MenuBar()
{
    bars().removeAll(this);
    // Keeps application() from returning a destroyed bar.
    if (applicationBar == this)
        applicationBar = nullptr;
}

void MenuBar::Append(MenuItem* title)
{
    title->setParent(this);
    titles_.append(title);
    // The menu has to exist before it can be watched here or added to a window by installOn.
    title->ensureMenu();
    // Opening a menu refreshes the enabling first.
    MenuHandlers::watchMenu(title->menu());
}

MenuItem* MenuBar::Child(const QString& name) const
{
    for (MenuItem* title : titles_) {
        if (title->Name().compare(name, Qt::CaseInsensitive) == 0)
            return title;
    }
    return nullptr;
}

MenuItem* MenuBar::find(const QString& name, int index) const
{
    for (MenuItem* title : titles_) {
        if (MenuItem* found = title->find(name, index))
            return found;
    }
    return nullptr;
}

QList<MenuItem*> MenuBar::items() const
{
    QList<MenuItem*> list;
    for (MenuItem* title : titles_)
        collect(*title, list);
    return list;
}

void MenuBar::InstallClone(MenuItem* item)
{
    MenuItem* last = nullptr;
    // The last match in menu order wins. With elements 0, 1 and 2 in a menu, the new item gets
    // index 3 and the place right after element 2.
    for (MenuItem* candidate : items()) {
        if (candidate->Name().compare(item->Name(), Qt::CaseInsensitive) == 0)
            last = candidate;
    }
    // A match that has no parent item is refused as well, since there is no menu to insert into.
    if (!last || !last->parentItem())
        throw NilObjectException(QStringLiteral("No menu holds items named %1").arg(item->Name()));
    MenuItem* parent = last->parentItem();
    item->setIndex(last->Index() + 1);
    int at = 0;
    // Relies on last being among its parent's items; nothing else ends this search.
    while (parent->Item(at) != last)
        ++at;
    parent->Insert(at + 1, item);
}

QMenuBar* MenuBar::installOn(QWidget* window) const
{
    auto* bar = new QMenuBar(window);
    for (MenuItem* title : titles_)
        bar->addMenu(title->menu());
    // A layout keeps the bar fitted to the window; without one it gets the window's present width,
    // once.
    if (window->layout())
        window->layout()->setMenuBar(bar);
    else
        bar->setGeometry(0, 0, window->width(), bar->sizeHint().height());
    return bar;
}

void MenuBar::installKeysOn(QWidget* window) const
{
    // An action's shortcut works in the windows it has been added to, so no visible bar is needed.
    for (MenuItem* item : items())
        window->addAction(item->action());
}

const QList<MenuBar*>& MenuBar::all()
{
    return bars();
}

MenuBar* MenuBar::application()
{
    return applicationBar;
}

void MenuBar::setApplication(MenuBar* bar)
{
    applicationBar = bar;
}
