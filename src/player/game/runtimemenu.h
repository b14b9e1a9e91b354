#pragma once

#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"

#include <QList>
#include <QPointer>
#include <QString>

class QMenuBar;
class QWidget;

// The menu bar of every window of a running game: File, Edit, Game, Debug
// and Help. One bar for the whole program, built on first use and shared by
// every run-time window, so a caption or a hidden item changes for all of
// them. Each window also takes the bar's command keys itself, so they work
// while the game hides its menu bar.
class RuntimeMenu : public MenuBar {
    Q_OBJECT
public:
    // The single instance, built on first use.
    static RuntimeMenu* instance();

    // Gives the window the bar (shown or hidden) and its command keys.
    static QMenuBar* Install(QWidget* window, bool visible);
    // Shares the command keys of items added since with every window that
    // shows the bar.
    static void ShareCommandKeys();

    // Sets the text of the Quit item of every menu bar of the program.
    static void SetOSXQuitMenuText(const QString& text);

    // Item lookups; NilObjectException when the bar has no such item.
    static MenuItem* FileNew();
    static MenuItem* FileOpen();
    static MenuItem* FileBarOne();
    static MenuItem* FileSave();
    static MenuItem* FileQuit();
    static MenuItem* FileClose();
    static MenuItem* GameMenu();
    static MenuItem* DebugMenu();
    static MenuItem* DebugRestartGame();
    static MenuItem* DebugGotocard();
    static MenuItem* DebugShowVariable();
    static MenuItem* GameHelp();
    static MenuItem* AboutGame();

private:
    RuntimeMenu();

    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();

    // Creates an item and appends it to the named menu; an empty menu name
    // appends a menu title.
    void add(const QString& menu, const QString& name, const QString& caption, const QString& key = {},
             MenuItem::Kind kind = MenuItem::Kind::Plain, bool autoEnable = true);

    static MenuItem* item(const QString& name);

    QList<QPointer<QWidget>> windows_;
};
