#pragma once

#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"

#include <QString>

// The editor's menu bar: File, Edit, Format, Graphics, Special and Help.
// Built once; the accessors read the application's menu bar by item name.
// Items are named through MenuItemNames; those without an accessor are found
// with MenuBar::find.
class EditorMenu : public MenuBar {
    Q_OBJECT
public:
    EditorMenu();

    // Item accessors; NilObjectException when the application has no menu
    // bar or the bar no such item. The about, preferences and quit items are
    // of their MenuItem kinds.
    static MenuItem* FileNew();
    static MenuItem* FileOpen();
    static MenuItem* FileSave();
    static MenuItem* FileSaveAs();
    static MenuItem* FileImportPicture();
    static MenuItem* FileQuit();
    static MenuItem* EditCardSetup();
    static MenuItem* EditCardScripting();
    static MenuItem* EditGameSetup();
    static MenuItem* EditGameScripting();
    static MenuItem* GoToCardItem();
    static MenuItem* EditPreferences();
    static MenuItem* fontfontname(qint32 index);
    static MenuItem* fontTextColor(qint32 index);
    static MenuItem* RunRun();
    static MenuItem* SpecialRunCard();
    static MenuItem* SpecialRunThisCard();
    static MenuItem* SpecialResetWindowPositions();
    static MenuItem* compile();
    static MenuItem* HelpHelp();
    static MenuItem* HelpQVHomepage();
    static MenuItem* HelpMessageBoards();
    static MenuItem* aabout();

    // The web addresses of the Help menu.
    static const QString HomePageAddress;
    static const QString ForumAddress;

private:
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();

    // Creates an item and appends it to the menu found by the path of names
    // (a menu title, then a submenu); an empty path appends a menu title.
    void add(const QStringList& path, const QString& name, const QString& caption,
             const QString& key = {}, int index = -1, MenuItem::Kind kind = MenuItem::Kind::Plain);

    static MenuItem* item(const QString& name, int index = -1);
};
