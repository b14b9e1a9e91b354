/*
 * Builds the editor's menu bar in code and looks its items up again by name. The constructor runs
 * one function per menu, and each goes through add, which makes an item, finds its parent by a
 * path of names and appends it. The order of the calls is therefore the order of the menus and
 * items, and a title or submenu must exist before anything is put in it. The static accessors do
 * not touch the object built here but search the application's menu bar, so a bar holding these
 * items has to be installed before they are called.
 */
#include "shell/editormenu.h"

#include "framework/windows/menuitemnames.h"
#include "framework/core/runtimeexception.h"

namespace names = MenuItemNames;

namespace {
// The items whose auto-enable flag is set.
const QStringList autoEnabled = {
    names::FileQuit,      names::FindMenuItem,      names::UntitledSeparator0,
    names::UntitledMenu9, names::UntitledSeparator, names::GoToCardItem,
};
const QString ellipsis = QStringLiteral("\u2026");
}

const QString EditorMenu::HomePageAddress = QStringLiteral("https://viririv.example.org/");
const QString EditorMenu::ForumAddress = QStringLiteral("https://viririv.example.org/forum/");

EditorMenu::EditorMenu()
{
    // Each call adds one title with all its items before the next begins, so swapping two calls
    // moves whole menus in the bar.
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

// Sets the item up completely before it joins a menu. The path is then walked one name at a time:
// {fm, FormatFont} takes the bar's child fm, then that child's own child FormatFont, and the new
// item goes to the end of that submenu.
void EditorMenu::add(const QStringList& path, const QString& name, const QString& caption, const QString& key,
                     int index, MenuItem::Kind kind)
{
    auto* item = new MenuItem(kind);
    item->setName(name);
    // Written for every item, true or false, so whatever a new MenuItem starts with does not
    // matter. An item missing from the list gets false.
    item->setAutoEnable(autoEnabled.contains(name));
    // The default of -1 means the item is no array element and setIndex is left out. Index 0 is a
    // real index, the first element of an array, so the test must let it through.
    if (index >= 0)
        item->setIndex(index);
    item->setText(caption);
    if (!key.isEmpty())
        item->setCommandKey(key);
    if (path.isEmpty()) {
        Append(item);
        return;
    }
    // The names on the path must already be in the bar, since the result of each lookup is used
    // directly as the next parent.
    MenuItem* parent = Child(path.first());
    // Starts at 1 because the first name was looked up on the bar itself; a path of one name skips
    // the loop and appends straight to the title.
    for (qsizetype i = 1; i < path.size(); ++i)
        parent = parent->Child(path[i]);
    parent->Append(item);
}

void EditorMenu::Untitled1()
{
    // The one list serves twice: its only name becomes the name of the title, and the list itself
    // is the path for every item below it. The later menus work the same way.
    const QStringList file{names::UntitledMenu12};
    add({}, file[0], QStringLiteral("File"));
    add(file, names::FileNew, QStringLiteral("New"), QStringLiteral("Cmd+N"));
    add(file, names::FileOpen, QStringLiteral("Open") + ellipsis, QStringLiteral("Cmd+O"));
    // A separator is an ordinary item with the caption "-". Each has its own name constant, so a
    // single one can be looked up or listed in autoEnabled.
    add(file, names::UntitledMenu15, QStringLiteral("-"));
    add(file, names::FileClose, QStringLiteral("Close"), QStringLiteral("Cmd+W"));
    add(file, names::FileSave, QStringLiteral("Save"), QStringLiteral("Cmd+S"));
    add(file, names::FileSaveAs, QStringLiteral("Save As") + ellipsis, QStringLiteral("Cmd+Shift+S"));
    add(file, names::UntitledMenu14, QStringLiteral("-"));
    add(file, names::FileImportPicture, QStringLiteral("Import Picture") + ellipsis);
    add(file, names::UntitledMenu13, QStringLiteral("-"));
    // The -1 only fills the index argument so that the kind after it can be given; Quit still has
    // no index.
    add(file, names::FileQuit, QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), -1,
        MenuItem::Kind::QuitMenuItem);
}

void EditorMenu::Untitled2()
{
    const QStringList edit{names::UntitledMenu8};
    add({}, edit[0], QStringLiteral("Edit"));
    add(edit, names::EditUndo, QStringLiteral("Undo"), QStringLiteral("Cmd+Z"));
    add(edit, names::UntitledMenu11, QStringLiteral("-"));
    add(edit, names::EditCut, QStringLiteral("Cut"), QStringLiteral("Cmd+X"));
    add(edit, names::EditCopy, QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
    add(edit, names::EditPaste, QStringLiteral("Paste"), QStringLiteral("Cmd+V"));
    add(edit, names::EditClear, QStringLiteral("Clear"));
    add(edit, names::EditSelectAll, QStringLiteral("Select All"), QStringLiteral("Cmd+A"));
    add(edit, names::UntitledMenu10, QStringLiteral("-"));
    // Find, Go To Card and three separators of this menu are in autoEnabled; its other items are
    // not, so an item added here has the flag off unless its name is put in that list as well.
    add(edit, names::FindMenuItem, QStringLiteral("Find"), QStringLiteral("Cmd+F"));
    add(edit, names::UntitledSeparator0, QStringLiteral("-"));
    add(edit, names::EditCardSetup, QStringLiteral("Card Properties"), QStringLiteral("Cmd+E"));
    add(edit, names::EditCardScripting, QStringLiteral("Card Scripting"));
    add(edit, names::UntitledMenu9, QStringLiteral("-"));
    add(edit, names::EditGameSetup, QStringLiteral("Game Setup"), QStringLiteral("Cmd+J"));
    add(edit, names::EditGameScripting, QStringLiteral("Global Scripting"));
    add(edit, names::UntitledSeparator, QStringLiteral("-"));
    add(edit, names::GoToCardItem, QStringLiteral("Go To Card") + ellipsis);
    add(edit, names::PrefsBar, QStringLiteral("-"));
    add(edit, names::EditPreferences, QStringLiteral("Preferences") + ellipsis, QStringLiteral("Cmd+,"),
        -1, MenuItem::Kind::PrefsMenuItem);
}

void EditorMenu::Untitled3()
{
    const QString fm = names::fm;
    add({}, fm, QStringLiteral("Format"));
    // The four submenus come first, as every later call in this function finds its parent among
    // them.
    add({fm}, names::FormatFont, QStringLiteral("Font"));
    add({fm}, names::sim, QStringLiteral("Size"));
    add({fm}, names::stm, QStringLiteral("Style"));
    add({fm}, names::com, QStringLiteral("Text Color"));

    // Element 0 of the font array, with no caption yet. Further elements are made by creating
    // fontfontname objects, which need an item of this name in the bar to follow.
    add({fm, names::FormatFont}, names::fontfontname, QString(), {}, 0);

    const QStringList size{fm, names::sim};
    const int points[] = {9, 10, 12, 14, 18, 24, 36, 48, 72};
    // The items share one name and differ by index, which is also the place in points: index 0 is
    // "9 Point" and index 8 is "72 Point". The bound has to match the length of the array.
    for (int i = 0; i < 9; ++i)
        add(size, names::TextSize, QStringLiteral("%1 Point").arg(points[i]), {}, i);
    add(size, names::bar454152, QStringLiteral("-"));
    add(size, names::OtherSize, QStringLiteral("Other") + ellipsis);

    const QStringList style{fm, names::stm};
    add(style, names::pmm, QStringLiteral("Plain"), QStringLiteral("Cmd+P"));
    add(style, names::UntitledMenu7, QStringLiteral("-"));
    add(style, names::bmm, QStringLiteral("Bold"), QStringLiteral("Cmd+B"));
    add(style, names::imm, QStringLiteral("Italic"), QStringLiteral("Cmd+I"));
    add(style, names::umm, QStringLiteral("Underline"), QStringLiteral("Cmd+U"));
    add(style, names::UntitledMenu6, QStringLiteral("-"));
    add(style, names::FormatStyleOutline, QStringLiteral("Outline"));
    add(style, names::smm, QStringLiteral("Shadow"));
    add(style, names::cmm, QStringLiteral("Condensed"));
    add(style, names::emm, QStringLiteral("Extended"));

    const QStringList colour{fm, names::com};
    const char* const colours[] = {"Black", "Blue", "Cyan", "Green", "Brown", "Magenta", "Red", "Yellow", "White"};
    // Index and colour go together by place in the array, 0 for Black up to 8 for White, so
    // reordering the list changes which index stands for which colour.
    for (int i = 0; i < 9; ++i)
        add(colour, names::fontTextColor, QString::fromLatin1(colours[i]), {}, i);
    add(colour, names::UntitledMenu5, QStringLiteral("-"));
    // Carries on the same item array after the nine fixed colours, so code that handles the array
    // by index meets 9 for the free choice.
    add(colour, names::fontTextColor, QStringLiteral("Other") + ellipsis, {}, 9);
}

void EditorMenu::Untitled4()
{
    const QStringList graphics{names::grm};
    add({}, graphics[0], QStringLiteral("Graphics"));
    // The filters are one item array whose index names the filter and not its place in the menu:
    // Bevel comes first with 6, Lighter last with 0. Items may be moved freely as long as each
    // keeps its index.
    add(graphics, names::GFXFilter, QStringLiteral("Bevel") + ellipsis, {}, 6);
    // The ampersand is doubled because Qt menu text takes a single one as the mark of a mnemonic.
    add(graphics, names::GFXBlackWhite, QStringLiteral("Black && White"));
    add(graphics, names::GFXFilter, QStringLiteral("Blur") + ellipsis, {}, 2);
    add(graphics, names::GFXFilter, QStringLiteral("Fracture") + ellipsis, {}, 3);
    add(graphics, names::GFXGreyscale, QStringLiteral("Grayscale"));
    add(graphics, names::GFXFilter, QStringLiteral("Noise") + ellipsis, {}, 5);
    add(graphics, names::GFXFilter, QStringLiteral("Pixellize") + ellipsis, {}, 4);
    add(graphics, names::UntitledMenu4, QStringLiteral("-"));
    add(graphics, names::GFXFilter, QStringLiteral("Darker") + ellipsis, {}, 1);
    add(graphics, names::GFXFilter, QStringLiteral("Lighter") + ellipsis, {}, 0);
    add(graphics, names::GFXInvert, QStringLiteral("Invert"));
    add(graphics, names::tnt, QStringLiteral("Tint") + ellipsis);
    add(graphics, names::UntitledMenu3, QStringLiteral("-"));
    add(graphics, names::GFXFlipHorz, QStringLiteral("Flip Horizontal"));
    add(graphics, names::GFXFlipVert, QStringLiteral("Flip Vertical"));
}

void EditorMenu::Untitled5()
{
    const QStringList special{names::spm};
    add({}, special[0], QStringLiteral("Special"));
    add(special, names::RunRun, QStringLiteral("Run Game"), QStringLiteral("Cmd+R"));
    add(special, names::SpecialRunCard, QStringLiteral("Run Card") + ellipsis,
        QStringLiteral("Cmd+Option+R"));
    add(special, names::SpecialRunThisCard, QStringLiteral("Run This Card"), QStringLiteral("Cmd+Shift+R"));
    add(special, names::UntitledMenu2, QStringLiteral("-"));
    add(special, names::SpecialResetWindowPositions, QStringLiteral("Reset Window Positions"));
    add(special, names::UntitledMenu1, QStringLiteral("-"));
    add(special, names::compile, QStringLiteral("Compile") + ellipsis, QStringLiteral("Cmd+M"));
}

void EditorMenu::Untitled6()
{
    const QStringList help{names::HelpBarItem};
    add({}, help[0], QStringLiteral("Help"));
    add(help, names::HelpHelp, QStringLiteral("Viririv Help"), QStringLiteral("Cmd+?"));
    add(help, names::UntitledMenu0, QStringLiteral("-"));
    add(help, names::HelpQVHomepage, QStringLiteral("viririv.example.org"));
    add(help, names::HelpMessageBoards, QStringLiteral("Message Boards"));
    // About and the separator below it are appended to Help like the rest; only their kind sets
    // them apart.
    add(help, names::aabout, QStringLiteral("About Viririv") + ellipsis, {}, -1,
        MenuItem::Kind::AppleMenuItem);
    add(help, names::UntitledMenu17, QStringLiteral("-"), {}, -1, MenuItem::Kind::AppleMenuItem);
}

// Searches the application's bar on each call and keeps nothing, so the result follows the bar
// installed at that moment. Both failures end in an exception, which is why the accessors can
// return the pointer without a test and callers never get null.
MenuItem* EditorMenu::item(const QString& name, int index)
{
    MenuBar* bar = MenuBar::application();
    if (!bar)
        throw NilObjectException(QStringLiteral("The application has no menu bar"));
    MenuItem* found = bar->find(name, index);
    if (!found)
        throw NilObjectException(QStringLiteral("No menu item %1(%2)").arg(name).arg(index));
    return found;
}

MenuItem* EditorMenu::FileNew() { return item(names::FileNew); }
MenuItem* EditorMenu::FileOpen() { return item(names::FileOpen); }
MenuItem* EditorMenu::FileSave() { return item(names::FileSave); }
MenuItem* EditorMenu::FileSaveAs() { return item(names::FileSaveAs); }
MenuItem* EditorMenu::FileImportPicture() { return item(names::FileImportPicture); }
MenuItem* EditorMenu::FileQuit() { return item(names::FileQuit); }
MenuItem* EditorMenu::EditCardSetup() { return item(names::EditCardSetup); }
MenuItem* EditorMenu::EditCardScripting() { return item(names::EditCardScripting); }
MenuItem* EditorMenu::EditGameSetup() { return item(names::EditGameSetup); }
MenuItem* EditorMenu::EditGameScripting() { return item(names::EditGameScripting); }
MenuItem* EditorMenu::GoToCardItem() { return item(names::GoToCardItem); }
MenuItem* EditorMenu::EditPreferences() { return item(names::EditPreferences); }
// Index 0 exists from the start; higher ones only once further font items have been created.
MenuItem* EditorMenu::fontfontname(qint32 index) { return item(names::fontfontname, index); }
// The menu is built with indexes 0 to 9, where 9 is the "Other" item.
MenuItem* EditorMenu::fontTextColor(qint32 index) { return item(names::fontTextColor, index); }
MenuItem* EditorMenu::RunRun() { return item(names::RunRun); }
MenuItem* EditorMenu::SpecialRunCard() { return item(names::SpecialRunCard); }
MenuItem* EditorMenu::SpecialRunThisCard() { return item(names::SpecialRunThisCard); }
MenuItem* EditorMenu::SpecialResetWindowPositions() { return item(names::SpecialResetWindowPositions); }
MenuItem* EditorMenu::compile() { return item(names::compile); }
MenuItem* EditorMenu::HelpHelp() { return item(names::HelpHelp); }
MenuItem* EditorMenu::HelpQVHomepage() { return item(names::HelpQVHomepage); }
MenuItem* EditorMenu::HelpMessageBoards() { return item(names::HelpMessageBoards); }
MenuItem* EditorMenu::aabout() { return item(names::aabout); }
