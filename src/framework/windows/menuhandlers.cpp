/*
 * Routes a chosen menu command to the first receiver that handles it, and recomputes which items
 * are enabled. Both jobs read one table, keyed by receiver object, and walk the same chain of
 * receivers. A refresh collects its results in the items before it applies them: flags are
 * cleared, items and receivers set theirs, submenus follow from their content, and then the flags
 * reach the actions.
 */
#include "framework/windows/menuhandlers.h"

#include "framework/core/application.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menushortcutfilter.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QSet>

namespace {
struct Receiver {
    QHash<QString, MenuHandlers::ArrayHandler> handlers;
    std::function<void()> enabling;
};

QHash<const QObject*, Receiver>& receivers()
{
    static QHash<const QObject*, Receiver> table;
    return table;
}

QSet<int>& shortcuts()
{
    static QSet<int> keys;
    return keys;
}

// Set while a refresh runs. An enabling handler that asks for another refresh gets none, as a
// nested one would clear the flags collected so far.
bool refreshing = false;

Receiver& receiverFor(QObject* object)
{
    auto found = receivers().find(object);
    if (found == receivers().end()) {
        // Connected once, when the entry is made. Were the entry kept, a new object at the same
        // address would inherit the old one's handlers.
        QObject::connect(object, &QObject::destroyed, [object] { receivers().remove(object); });
        found = receivers().insert(object, Receiver());
    }
    return *found;
}

// The receivers in the order they are asked, without repeats.
QList<QObject*> receiverChain()
{
    QList<QObject*> chain;
    for (QObject* candidate : {static_cast<QObject*>(MenuHandlers::focusedControl()),
                               static_cast<QObject*>(MenuHandlers::frontWindow()),
                               static_cast<QObject*>(Application::current())}) {
        if (candidate && !chain.contains(candidate))
            chain.append(candidate);
    }
    return chain;
}

// A submenu can open when something in it can be chosen.
bool enableSubmenus(MenuItem& item)
{
    if (item.Count() == 0)
        return item.Enabled();
    bool any = false;
    // The recursive call stands before || so that it runs for each sibling; the other way round,
    // the first enabled child would leave later submenus uncomputed.
    for (int i = 0; i < item.Count(); ++i)
        any = enableSubmenus(*item.Item(i)) || any;
    item.setEnabled(any);
    return any;
}
}

void MenuHandlers::AddMenuHandler(QObject* receiver, const QString& itemName, Handler handler)
{
    AddMenuHandler(receiver, itemName, ArrayHandler([handler = std::move(handler)](int) { return handler(); }));
}

void MenuHandlers::AddMenuHandler(QObject* receiver, const QString& itemName, ArrayHandler handler)
{
    receiverFor(receiver).handlers.insert(itemName.toLower(), std::move(handler));
}

bool MenuHandlers::HasMenuHandler(const QObject* receiver, const QString& itemName)
{
    const auto found = receivers().constFind(receiver);
    return found != receivers().constEnd() && found->handlers.contains(itemName.toLower());
}

void MenuHandlers::setEnablingHandler(QObject* receiver, std::function<void()> handler)
{
    receiverFor(receiver).enabling = std::move(handler);
}

bool MenuHandlers::dispatch(const QString& itemName, int index)
{
    const QString key = itemName.toLower();
    // A receiver destroyed by an earlier handler in the chain is skipped: its pointer is only
    // looked up, and its entry has gone.
    for (QObject* receiver : receiverChain()) {
        const auto found = receivers().constFind(receiver);
        if (found == receivers().constEnd())
            continue;
        const auto handler = found->handlers.constFind(key);
        if (handler == found->handlers.constEnd())
            continue;
        // A copy: the handler may close its own receiver.
        const ArrayHandler run = *handler;
        if (run(index))
            return true;
    }
    return false;
}

void MenuHandlers::choose(const MenuItem& item)
{
    // Read up front, so nothing here touches the item once a handler has run.
    const QString name = item.Name();
    const int index = item.Index();
    const bool quitItem = item.kind() == MenuItem::Kind::QuitMenuItem;
    Framework::guard([&] {
        if (!dispatch(name, index) && quitItem) {
            if (Application* app = Application::current())
                app->Quit(0);
        }
    });
}

void MenuHandlers::EnableMenuItems()
{
    if (refreshing)
        return;
    refreshing = true;
    QList<MenuItem*> items;
    for (MenuBar* bar : MenuBar::all())
        items += bar->items();
    // The flags are all cleared before the first EnableMenu, so an item that enables another one
    // is not undone by a later clearing.
    for (MenuItem* item : items)
        item->beginRefresh();
    for (MenuItem* item : items)
        item->EnableMenu();

    const QList<QObject*> chain = receiverChain();
    for (QObject* receiver : chain) {
        const auto found = receivers().constFind(receiver);
        if (found != receivers().constEnd() && found->enabling) {
            // A copy, as the handler may replace itself or destroy its receiver while it runs.
            const std::function<void()> enabling = found->enabling;
            Framework::guard(enabling);
        }
    }
    if (Window* front = frontWindow()) {
        for (MenuItem* item : items) {
            if (item->AutoEnable() && HasMenuHandler(front, item->Name()))
                item->setEnabled(true);
        }
    }
    // Runs after the handlers because it reads their results, and starts below the titles, whose
    // own state it leaves alone.
    for (MenuBar* bar : MenuBar::all()) {
        for (int i = 0; i < bar->Count(); ++i) {
            MenuItem& title = *bar->Item(i);
            for (int j = 0; j < title.Count(); ++j)
                enableSubmenus(*title.Item(j));
        }
    }
    for (MenuItem* item : items)
        item->endRefresh();
    refreshing = false;
}

QWidget* MenuHandlers::focusedControl()
{
    return QApplication::focusWidget();
}

Window* MenuHandlers::frontWindow()
{
    for (Window* window : WindowRegistry::windows()) {
        if (window->isVisible() && window->frameKind() != Window::FrameKind::FloatingPalette)
            return window;
    }
    return nullptr;
}

void MenuHandlers::noteShortcut(const QKeySequence& shortcut)
{
    if (shortcut.isEmpty())
        return;
    // Only the first key combination of a sequence is kept. Entries stay for good; one no longer
    // in use costs just an extra refresh.
    shortcuts().insert(shortcut[0].toCombined());
    MenuShortcutFilter::ensureInstalled();
}

bool MenuHandlers::isShortcut(int keyCombination)
{
    return shortcuts().contains(keyCombination);
}

void MenuHandlers::watchMenu(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { EnableMenuItems(); });
}
