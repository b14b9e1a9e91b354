#include "player/game/runtimemenu.h"

#include "framework/windows/menuitemnames.h"
#include "framework/core/runtimeexception.h"

#include <QMenuBar>
#include <QWidget>

namespace names = MenuItemNames;

namespace {
const QString ellipsis = QStringLiteral("\u2026");
}

RuntimeMenu::RuntimeMenu()
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

RuntimeMenu* RuntimeMenu::instance()
{
    static RuntimeMenu* bar = new RuntimeMenu;
    return bar;
}

void RuntimeMenu::add(const QString& menu, const QString& name, const QString& caption, const QString& key,
                      MenuItem::Kind kind, bool autoEnable)
{
    auto* item = new MenuItem(kind);
    item->setName(name);
    item->setAutoEnable(autoEnable);
    item->setText(caption);
    if (!key.isEmpty())
        item->setCommandKey(key);
    if (menu.isEmpty())
        Append(item);
    else
        Child(menu)->Append(item);
}

void RuntimeMenu::Untitled1()
{
    const QString file = names::FileMenu;
    add({}, file, QStringLiteral("File"));
    add(file, names::FileNew, QStringLiteral("New"), QStringLiteral("Cmd+N"));
    add(file, names::FileOpen, QStringLiteral("Open") + ellipsis, QStringLiteral("Cmd+O"));
    add(file, names::FileBarOne, QStringLiteral("-"));
    add(file, names::FileClose, QStringLiteral("Close"), QStringLiteral("Cmd+W"));
    add(file, names::FileSave, QStringLiteral("Save"), QStringLiteral("Cmd+S"));
    add(file, names::UntitledMenu1, QStringLiteral("-"));
    add(file, names::FileQuit, QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), MenuItem::Kind::QuitMenuItem);
}

void RuntimeMenu::Untitled2()
{
    const QString edit = names::EditMenu;
    add({}, edit, QStringLiteral("Edit"));
    add(edit, names::EditUndo, QStringLiteral("Undo"), QStringLiteral("Cmd+Z"));
    add(edit, names::UntitledMenu0, QStringLiteral("-"));
    add(edit, names::EditCut, QStringLiteral("Cut"), QStringLiteral("Cmd+X"));
    add(edit, names::EditCopy, QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
    add(edit, names::EditPaste, QStringLiteral("Paste"), QStringLiteral("Cmd+V"));
    add(edit, names::EditClear, QStringLiteral("Clear"));
    add(edit, names::EditSelectAll, QStringLiteral("Select All"), QStringLiteral("Cmd+A"));
    add(edit, names::prefs, QStringLiteral("Preferences"), QStringLiteral("Cmd+,"), MenuItem::Kind::PrefsMenuItem,
        false);
}

void RuntimeMenu::Untitled3()
{
    add({}, names::GameMenu, QStringLiteral("Game"));
}

void RuntimeMenu::Untitled4()
{
    const QString debug = names::DebugMenu;
    add({}, debug, QStringLiteral("Debug"));
    add(debug, names::DebugRestartGame, QStringLiteral("Restart Game"), QStringLiteral("Cmd+R"));
    add(debug, names::DebugGotocard, QStringLiteral("Go To Card") + ellipsis);
    add(debug, names::DebugShowVariable, QStringLiteral("Show Variables"));
}

void RuntimeMenu::Untitled5()
{
    const QString help = names::HelpMenu;
    add({}, help, QStringLiteral("Help"));
    add(help, names::GameHelp, QString(), QStringLiteral("Cmd+?"));
    add(help, names::AboutGame, QString(), {}, MenuItem::Kind::AppleMenuItem);
}

QMenuBar* RuntimeMenu::Install(QWidget* window, bool visible)
{
    RuntimeMenu* bar = instance();
    QMenuBar* shown = bar->installOn(window);
    shown->setVisible(visible);
    bar->windows_.removeAll(nullptr);
    if (!bar->windows_.contains(window))
        bar->windows_.append(window);
    ShareCommandKeys();
    return shown;
}

void RuntimeMenu::ShareCommandKeys()
{
    RuntimeMenu* bar = instance();
    bar->windows_.removeAll(nullptr);
    for (MenuItem* item : bar->items()) {
        if (item->CommandKey().isEmpty() || item->Count() > 0)
            continue;
        for (QWidget* window : std::as_const(bar->windows_)) {
            if (!window->actions().contains(item->action()))
                window->addAction(item->action());
        }
    }
}

void RuntimeMenu::SetOSXQuitMenuText(const QString& text)
{
    for (MenuBar* bar : MenuBar::all()) {
        for (MenuItem* item : bar->items()) {
            if (item->kind() == MenuItem::Kind::QuitMenuItem)
                item->setText(text);
        }
    }
}

MenuItem* RuntimeMenu::item(const QString& name)
{
    MenuItem* found = instance()->find(name);
    if (!found)
        throw NilObjectException(QStringLiteral("No menu item %1").arg(name));
    return found;
}

MenuItem* RuntimeMenu::FileNew() { return item(names::FileNew); }
MenuItem* RuntimeMenu::FileOpen() { return item(names::FileOpen); }
MenuItem* RuntimeMenu::FileBarOne() { return item(names::FileBarOne); }
MenuItem* RuntimeMenu::FileSave() { return item(names::FileSave); }
MenuItem* RuntimeMenu::FileQuit() { return item(names::FileQuit); }
MenuItem* RuntimeMenu::FileClose() { return item(names::FileClose); }
MenuItem* RuntimeMenu::GameMenu() { return item(names::GameMenu); }
MenuItem* RuntimeMenu::DebugMenu() { return item(names::DebugMenu); }
MenuItem* RuntimeMenu::DebugRestartGame() { return item(names::DebugRestartGame); }
MenuItem* RuntimeMenu::DebugGotocard() { return item(names::DebugGotocard); }
MenuItem* RuntimeMenu::DebugShowVariable() { return item(names::DebugShowVariable); }
MenuItem* RuntimeMenu::GameHelp() { return item(names::GameHelp); }
MenuItem* RuntimeMenu::AboutGame() { return item(names::AboutGame); }
