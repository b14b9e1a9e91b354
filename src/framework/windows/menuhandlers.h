#pragma once

#include <QString>
#include <functional>

class MenuItem;
class QKeySequence;
class QMenu;
class QObject;
class QWidget;
class Window;

// Menu commands by item name. Three kinds of receiver bind handlers to item
// names: the control with the keyboard focus, the front window and the
// application object, asked in that order; a handler returns true when it
// has handled the command, false to pass it on. Enabling is recomputed before
// a menu opens, before a command key is matched, and on request.
class MenuHandlers {
public:
    using Handler = std::function<bool()>;
    // For an item array: receives the chosen item's index.
    using ArrayHandler = std::function<bool(int index)>;

    // Binds (or rebinds) a handler; it goes when the receiver is destroyed.
    static void AddMenuHandler(QObject* receiver, const QString& itemName, Handler handler);
    static void AddMenuHandler(QObject* receiver, const QString& itemName, ArrayHandler handler);
    static bool HasMenuHandler(const QObject* receiver, const QString& itemName);
    // The receiver's enabling handler, run at every refresh.
    static void setEnablingHandler(QObject* receiver, std::function<void()> handler);

    // Asks the receivers in order; true when one handled the command.
    static bool dispatch(const QString& itemName, int index = -1);
    // The author chose an item: its command is dispatched, and a quit item
    // that nobody handles starts the application's quit sequence.
    static void choose(const MenuItem& item);

    // The refresh: every item below the menu titles starts disabled; items
    // that enable themselves (MenuItem::EnableMenu) do so; the
    // enabling handlers of the focused control, the front window and the
    // application enable what they serve; auto-enabled items for which the
    // front window has a handler are enabled; a submenu is enabled when
    // something in it is.
    static void EnableMenuItems();

    static QWidget* focusedControl();
    // The frontmost visible window that is not a floating palette (palettes
    // never receive menu commands), or nullptr.
    static Window* frontWindow();

    // Used by the menu bars: command keys to watch for, menus to refresh before opening.
    static void noteShortcut(const QKeySequence& shortcut);
    static bool isShortcut(int keyCombination);
    static void watchMenu(QMenu* menu);
};
