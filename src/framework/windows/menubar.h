#pragma once

#include <QList>
#include <QObject>
#include <QString>

class MenuItem;
class QMenuBar;
class QWidget;

// A menu bar of named items. Every window that shows it gets its own QMenuBar
// built from the same shared actions. The application's menu bar is the one
// that the item accessors and the application's enabling rules read.
class MenuBar : public QObject {
    Q_OBJECT
public:
    MenuBar();
    ~MenuBar() override;

    // Appends a menu title (the bar takes ownership).
    void Append(MenuItem* title);
    int Count() const { return int(titles_.size()); }
    MenuItem* Item(int at) const { return titles_.value(at); }
    // A menu title by name.
    MenuItem* Child(const QString& name) const;
    // Any item of the bar by name, or by name and index for an item array.
    MenuItem* find(const QString& name, int index = -1) const;
    // Every item below the menu titles, in menu order.
    QList<MenuItem*> items() const;

    // Places a further element of an item array after the last item of the
    // same name, with the next index (the bar takes ownership).
    void InstallClone(MenuItem* item);

    // A new QMenuBar of this bar's menus, placed at the top of the window
    // (in its layout when it has one).
    QMenuBar* installOn(QWidget* window) const;
    // The command keys of this bar's items in a window that shows no menu
    // bar: dialogs, prompts and palettes, where Linux has none.
    void installKeysOn(QWidget* window) const;

    // Every menu bar that exists.
    static const QList<MenuBar*>& all();
    // The application's menu bar, or nullptr.
    static MenuBar* application();
    static void setApplication(MenuBar* bar);

private:
    QList<MenuItem*> titles_;
};
