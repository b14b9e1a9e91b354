/*
 * Builds the editor's menu bar and gives typed access to its items. The constructor runs six
 * builders, one for each top-level menu, and they create their rows through add(), which finds the
 * parent by a path of item names. The accessors at the end go the other way: each passes a name,
 * and for item families an index, to item(), which searches the application's current menu bar.
 * The name strings therefore tie the two halves together, and a rename has to be made in the
 * builder, in the accessor and in the auto-enable list.
 */
#include "framework/editormenu.h"

#include "framework/runtimeexception.h"

namespace {
// The items whose auto-enable flag is set.
const QStringList autoEnabled = {
    QStringLiteral("FileQuit"),          QStringLiteral("FindMenuItem"),       QStringLiteral("UntitledSeparator0"),
    QStringLiteral("UntitledMenu9"),     QStringLiteral("UntitledSeparator"), QStringLiteral("GoToCardItem"),
};
// This string and the list above are set up during static initialisation, and the constructor
// reads both. The first call of instance() must therefore not come from a static initialiser in
// another source file, where the order is not fixed.
const QString ellipsis = QStringLiteral("\u2026");
}

const QString EditorMenu::HomePageAddress = QStringLiteral("https://viririv.example.org/");
const QString EditorMenu::ForumAddress = QStringLiteral("https://viririv.example.org/forum/");

// Each builder appends its own top-level item before its rows, so the order of these calls is the
// order in which the menus join the bar. No builder relies on rows of another one.
EditorMenu::EditorMenu()
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

// The bar is created on the first call and this code never deletes it, so the pointer stays usable
// until the program ends. The accessors don't go through this pointer: they ask
// MenuBar::application(), so they see this bar only while it is the application's.
EditorMenu* EditorMenu::instance()
{
    static EditorMenu* bar = new EditorMenu;
    return bar;
}

// Creates one item, fills it in and appends it to the parent that path leads to. The path holds
// item names, not captions, starting at the bar. Each parent on it must have been added before,
// because the result of Child() is used without a test.
void EditorMenu::add(const QStringList& path, const QString& name, const QString& caption, const QString& key,
                     int index, MenuItem::Kind kind)
{
    auto* item = new MenuItem(kind);
    item->setName(name);
    // The flag is looked up by name alone, so items that share a name, such as the TextSize rows,
    // would all get it together. An item missing from the list has its flag cleared.
    item->setAutoEnable(autoEnabled.contains(name));
    // A negative index means the item is not part of an indexed family, and it keeps the index it
    // was created with.
    if (index >= 0)
        item->setIndex(index);
    item->setText(caption);
    if (!key.isEmpty())
        item->setCommandKey(key);
    // An empty path marks a top-level menu, which goes on the bar itself.
    if (path.isEmpty()) {
        Append(item);
        return;
    }
    // The first name is looked up on the bar and each further one inside the item found before it.
    // With the path fm, sim the loop runs once, and the new item lands in the Size submenu.
    MenuItem* parent = Child(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        parent = parent->Child(path[i]);
    parent->Append(item);
}

// The File menu. Rows captioned with a lone hyphen divide the groups, and each has a name of its
// own, so a lookup by name can still tell them apart.
void EditorMenu::Untitled1()
{
    const QStringList file{QStringLiteral("UntitledMenu12")};
    add({}, file[0], QStringLiteral("File"));
    add(file, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Cmd+N"));
    add(file, QStringLiteral("FileOpen"), QStringLiteral("Open") + ellipsis, QStringLiteral("Cmd+O"));
    add(file, QStringLiteral("UntitledMenu15"), QStringLiteral("-"));
    add(file, QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("Cmd+W"));
    add(file, QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S"));
    add(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save As") + ellipsis, QStringLiteral("Cmd+Shift+S"));
    add(file, QStringLiteral("UntitledMenu14"), QStringLiteral("-"));
    add(file, QStringLiteral("FileImportPicture"), QStringLiteral("Import Picture") + ellipsis);
    add(file, QStringLiteral("UntitledMenu13"), QStringLiteral("-"));
    // The -1 leaves the index unset and is passed only to reach the kind argument after it.
    add(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), -1,
        MenuItem::Kind::QuitMenuItem);
}

// The Edit menu. Find, Go To Card and three of the dividers are in the auto-enable list, which is
// why those dividers can't be renamed on their own.
void EditorMenu::Untitled2()
{
    const QStringList edit{QStringLiteral("UntitledMenu8")};
    add({}, edit[0], QStringLiteral("Edit"));
    add(edit, QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Cmd+Z"));
    add(edit, QStringLiteral("UntitledMenu11"), QStringLiteral("-"));
    add(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X"));
    add(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
    add(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"));
    add(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"));
    add(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select All"), QStringLiteral("Cmd+A"));
    add(edit, QStringLiteral("UntitledMenu10"), QStringLiteral("-"));
    add(edit, QStringLiteral("FindMenuItem"), QStringLiteral("Find"), QStringLiteral("Cmd+F"));
    add(edit, QStringLiteral("UntitledSeparator0"), QStringLiteral("-"));
    add(edit, QStringLiteral("EditCardSetup"), QStringLiteral("Card Properties"), QStringLiteral("Cmd+E"));
    add(edit, QStringLiteral("EditCardScripting"), QStringLiteral("Card Scripting"));
    add(edit, QStringLiteral("UntitledMenu9"), QStringLiteral("-"));
    add(edit, QStringLiteral("EditGameSetup"), QStringLiteral("Game Setup"), QStringLiteral("Cmd+J"));
    add(edit, QStringLiteral("EditGameScripting"), QStringLiteral("Global Scripting"));
    add(edit, QStringLiteral("UntitledSeparator"), QStringLiteral("-"));
    add(edit, QStringLiteral("GoToCardItem"), QStringLiteral("Go To Card") + ellipsis);
    add(edit, QStringLiteral("PrefsBar"), QStringLiteral("-"));
    add(edit, QStringLiteral("EditPreferences"), QStringLiteral("Preferences") + ellipsis, QStringLiteral("Cmd+,"),
        -1, MenuItem::Kind::PrefsMenuItem);
}

// The Format menu, the only one here with a second level. The four submenu items are appended
// first, since the longer paths below need them as parents.
void EditorMenu::Untitled3()
{
    const QString fm = QStringLiteral("fm");
    add({}, fm, QStringLiteral("Format"));
    add({fm}, QStringLiteral("FormatFont"), QStringLiteral("Font"));
    add({fm}, QStringLiteral("sim"), QStringLiteral("Size"));
    add({fm}, QStringLiteral("stm"), QStringLiteral("Style"));
    add({fm}, QStringLiteral("com"), QStringLiteral("Text Color"));

    // Only the row with index 0 is made here, with an empty caption. Asking fontfontname() for a
    // higher index throws unless other code has added such a row.
    add({fm, QStringLiteral("FormatFont")}, QStringLiteral("fontfontname"), QString(), {}, 0);

    const QStringList size{fm, QStringLiteral("sim")};
    // The position in this array becomes the item's index, so TextSize(3) is the 14 Point row.
    // Reordering the sizes changes what each index means to callers, and the loop bound has to
    // follow the length of the array.
    const int points[] = {9, 10, 12, 14, 18, 24, 36, 48, 72};
    for (int i = 0; i < 9; ++i)
        add(size, QStringLiteral("TextSize"), QStringLiteral("%1 Point").arg(points[i]), {}, i);
    add(size, QStringLiteral("bar454152"), QStringLiteral("-"));
    // This row has a name of its own and no index, unlike the Other row of the colours, so it is
    // not reached through TextSize().
    add(size, QStringLiteral("OtherSize"), QStringLiteral("Other") + ellipsis);

    const QStringList style{fm, QStringLiteral("stm")};
    add(style, QStringLiteral("pmm"), QStringLiteral("Plain"), QStringLiteral("Cmd+P"));
    add(style, QStringLiteral("UntitledMenu7"), QStringLiteral("-"));
    add(style, QStringLiteral("bmm"), QStringLiteral("Bold"), QStringLiteral("Cmd+B"));
    add(style, QStringLiteral("imm"), QStringLiteral("Italic"), QStringLiteral("Cmd+I"));
    add(style, QStringLiteral("umm"), QStringLiteral("Underline"), QStringLiteral("Cmd+U"));
    add(style, QStringLiteral("UntitledMenu6"), QStringLiteral("-"));
    add(style, QStringLiteral("FormatStyleOutline"), QStringLiteral("Outline"));
    add(style, QStringLiteral("smm"), QStringLiteral("Shadow"));
    add(style, QStringLiteral("cmm"), QStringLiteral("Condensed"));
    add(style, QStringLiteral("emm"), QStringLiteral("Extended"));

    const QStringList colour{fm, QStringLiteral("com")};
    // As with the sizes, the position is the index: fontTextColor(6) is Red. The captions are
    // plain char strings, hence the Latin-1 conversion.
    const char* const colours[] = {"Black", "Blue", "Cyan", "Green", "Brown", "Magenta", "Red", "Yellow", "White"};
    for (int i = 0; i < 9; ++i)
        add(colour, QStringLiteral("fontTextColor"), QString::fromLatin1(colours[i]), {}, i);
    add(colour, QStringLiteral("UntitledMenu5"), QStringLiteral("-"));
    // Other belongs to the same family and takes the next index after the nine colours, 0 to 8. A
    // tenth colour in the array would collide with it unless this index moves too.
    add(colour, QStringLiteral("fontTextColor"), QStringLiteral("Other") + ellipsis, {}, 9);
}

// The Graphics menu. The GFXFilter rows share one name, and their indexes don't follow their place
// in the menu: Bevel comes first but is 6, while Lighter stands below Darker and is 0. A row can
// be moved freely as long as it keeps its index.
void EditorMenu::Untitled4()
{
    const QStringList graphics{QStringLiteral("grm")};
    add({}, graphics[0], QStringLiteral("Graphics"));
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Bevel") + ellipsis, {}, 6);
    // Qt menu text takes a single ampersand as the mark of a shortcut letter, so it is doubled to
    // show one.
    add(graphics, QStringLiteral("GFXBlackWhite"), QStringLiteral("Black && White"));
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Blur") + ellipsis, {}, 2);
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Fracture") + ellipsis, {}, 3);
    add(graphics, QStringLiteral("GFXGreyscale"), QStringLiteral("Grayscale"));
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Noise") + ellipsis, {}, 5);
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Pixellize") + ellipsis, {}, 4);
    add(graphics, QStringLiteral("UntitledMenu4"), QStringLiteral("-"));
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Darker") + ellipsis, {}, 1);
    add(graphics, QStringLiteral("GFXFilter"), QStringLiteral("Lighter") + ellipsis, {}, 0);
    add(graphics, QStringLiteral("GFXInvert"), QStringLiteral("Invert"));
    add(graphics, QStringLiteral("tnt"), QStringLiteral("Tint") + ellipsis);
    add(graphics, QStringLiteral("UntitledMenu3"), QStringLiteral("-"));
    add(graphics, QStringLiteral("GFXFlipHorz"), QStringLiteral("Flip Horizontal"));
    add(graphics, QStringLiteral("GFXFlipVert"), QStringLiteral("Flip Vertical"));
}

// The Special menu. The three run commands share the letter R and differ only in their modifiers,
// so a changed key must stay distinct from the other two.
void EditorMenu::Untitled5()
{
    const QStringList special{QStringLiteral("spm")};
    add({}, special[0], QStringLiteral("Special"));
    add(special, QStringLiteral("RunRun"), QStringLiteral("Run Game"), QStringLiteral("Cmd+R"));
    add(special, QStringLiteral("SpecialRunCard"), QStringLiteral("Run Card") + ellipsis,
        QStringLiteral("Cmd+Option+R"));
    add(special, QStringLiteral("SpecialRunThisCard"), QStringLiteral("Run This Card"), QStringLiteral("Cmd+Shift+R"));
    add(special, QStringLiteral("UntitledMenu2"), QStringLiteral("-"));
    add(special, QStringLiteral("SpecialResetWindowPositions"), QStringLiteral("Reset Window Positions"));
    add(special, QStringLiteral("UntitledMenu1"), QStringLiteral("-"));
    add(special, QStringLiteral("compile"), QStringLiteral("Compile") + ellipsis, QStringLiteral("Cmd+M"));
}

// The Help menu. About and the divider after it carry the AppleMenuItem kind, unlike the rows
// above them, so the two should be changed together.
void EditorMenu::Untitled6()
{
    const QStringList help{QStringLiteral("HelpBarItem")};
    add({}, help[0], QStringLiteral("Help"));
    add(help, QStringLiteral("HelpHelp"), QStringLiteral("Viririv Help"), QStringLiteral("Cmd+?"));
    add(help, QStringLiteral("UntitledMenu0"), QStringLiteral("-"));
    add(help, QStringLiteral("HelpQVHomepage"), QStringLiteral("viririv.example.org"));
    add(help, QStringLiteral("HelpMessageBoards"), QStringLiteral("Message Boards"));
    add(help, QStringLiteral("aabout"), QStringLiteral("About Viririv") + ellipsis, {}, -1,
        MenuItem::Kind::AppleMenuItem);
    add(help, QStringLiteral("UntitledMenu17"), QStringLiteral("-"), {}, -1, MenuItem::Kind::AppleMenuItem);
}

// Finds an item on the application's bar and never returns null: a missing bar and a missing item
// both throw NilObjectException. The message names the item and index, for example "No menu item
// TextSize(12)".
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

// Each accessor searches again on every call, so after the application's bar is replaced it
// returns the new bar's item. A pointer kept from an earlier call does not follow that change.
MenuItem* EditorMenu::FileNew() { return item(QStringLiteral("FileNew")); }
MenuItem* EditorMenu::FileOpen() { return item(QStringLiteral("FileOpen")); }
MenuItem* EditorMenu::FileClose() { return item(QStringLiteral("FileClose")); }
MenuItem* EditorMenu::FileSave() { return item(QStringLiteral("FileSave")); }
MenuItem* EditorMenu::FileSaveAs() { return item(QStringLiteral("FileSaveAs")); }
MenuItem* EditorMenu::FileImportPicture() { return item(QStringLiteral("FileImportPicture")); }
MenuItem* EditorMenu::FileQuit() { return item(QStringLiteral("FileQuit")); }
MenuItem* EditorMenu::EditUndo() { return item(QStringLiteral("EditUndo")); }
MenuItem* EditorMenu::EditCut() { return item(QStringLiteral("EditCut")); }
MenuItem* EditorMenu::EditCopy() { return item(QStringLiteral("EditCopy")); }
MenuItem* EditorMenu::EditPaste() { return item(QStringLiteral("EditPaste")); }
MenuItem* EditorMenu::EditClear() { return item(QStringLiteral("EditClear")); }
MenuItem* EditorMenu::EditSelectAll() { return item(QStringLiteral("EditSelectAll")); }
MenuItem* EditorMenu::FindMenuItem() { return item(QStringLiteral("FindMenuItem")); }
MenuItem* EditorMenu::EditCardSetup() { return item(QStringLiteral("EditCardSetup")); }
MenuItem* EditorMenu::EditCardScripting() { return item(QStringLiteral("EditCardScripting")); }
MenuItem* EditorMenu::EditGameSetup() { return item(QStringLiteral("EditGameSetup")); }
MenuItem* EditorMenu::EditGameScripting() { return item(QStringLiteral("EditGameScripting")); }
MenuItem* EditorMenu::GoToCardItem() { return item(QStringLiteral("GoToCardItem")); }
MenuItem* EditorMenu::EditPreferences() { return item(QStringLiteral("EditPreferences")); }
MenuItem* EditorMenu::FormatFont() { return item(QStringLiteral("FormatFont")); }
// The builder supplies index 0 only.
MenuItem* EditorMenu::fontfontname(qint32 index) { return item(QStringLiteral("fontfontname"), index); }
// Returns the Size submenu's own item, not one of its rows. FormatFont(), stm() and com() do the
// same for Font, Style and Text Color.
MenuItem* EditorMenu::sim() { return item(QStringLiteral("sim")); }
// The builder supplies indexes 0 to 8, from 9 to 72 points.
MenuItem* EditorMenu::TextSize(qint32 index) { return item(QStringLiteral("TextSize"), index); }
MenuItem* EditorMenu::OtherSize() { return item(QStringLiteral("OtherSize")); }
MenuItem* EditorMenu::stm() { return item(QStringLiteral("stm")); }
// The short names stand for rows of the Style submenu: this one is Plain, and smm, cmm and emm
// below are Shadow, Condensed and Extended.
MenuItem* EditorMenu::pmm() { return item(QStringLiteral("pmm")); }
MenuItem* EditorMenu::bmm() { return item(QStringLiteral("bmm")); }
MenuItem* EditorMenu::imm() { return item(QStringLiteral("imm")); }
MenuItem* EditorMenu::umm() { return item(QStringLiteral("umm")); }
MenuItem* EditorMenu::FormatStyleOutline() { return item(QStringLiteral("FormatStyleOutline")); }
MenuItem* EditorMenu::smm() { return item(QStringLiteral("smm")); }
MenuItem* EditorMenu::cmm() { return item(QStringLiteral("cmm")); }
MenuItem* EditorMenu::emm() { return item(QStringLiteral("emm")); }
MenuItem* EditorMenu::com() { return item(QStringLiteral("com")); }
// Indexes 0 to 8 are the fixed colours and 9 is Other.
MenuItem* EditorMenu::fontTextColor(qint32 index) { return item(QStringLiteral("fontTextColor"), index); }
// Indexes 0 to 6 are Lighter, Darker, Blur, Fracture, Pixellize, Noise and Bevel, in that order.
MenuItem* EditorMenu::GFXFilter(qint32 index) { return item(QStringLiteral("GFXFilter"), index); }
MenuItem* EditorMenu::GFXBlackWhite() { return item(QStringLiteral("GFXBlackWhite")); }
MenuItem* EditorMenu::GFXGreyscale() { return item(QStringLiteral("GFXGreyscale")); }
MenuItem* EditorMenu::GFXInvert() { return item(QStringLiteral("GFXInvert")); }
MenuItem* EditorMenu::tnt() { return item(QStringLiteral("tnt")); }
MenuItem* EditorMenu::GFXFlipHorz() { return item(QStringLiteral("GFXFlipHorz")); }
MenuItem* EditorMenu::GFXFlipVert() { return item(QStringLiteral("GFXFlipVert")); }
MenuItem* EditorMenu::RunRun() { return item(QStringLiteral("RunRun")); }
MenuItem* EditorMenu::SpecialRunCard() { return item(QStringLiteral("SpecialRunCard")); }
MenuItem* EditorMenu::SpecialRunThisCard() { return item(QStringLiteral("SpecialRunThisCard")); }
MenuItem* EditorMenu::SpecialResetWindowPositions() { return item(QStringLiteral("SpecialResetWindowPositions")); }
MenuItem* EditorMenu::compile() { return item(QStringLiteral("compile")); }
MenuItem* EditorMenu::HelpHelp() { return item(QStringLiteral("HelpHelp")); }
MenuItem* EditorMenu::HelpQVHomepage() { return item(QStringLiteral("HelpQVHomepage")); }
MenuItem* EditorMenu::HelpMessageBoards() { return item(QStringLiteral("HelpMessageBoards")); }
MenuItem* EditorMenu::aabout() { return item(QStringLiteral("aabout")); }
