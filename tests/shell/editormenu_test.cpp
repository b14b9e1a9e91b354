/*
 * Checks the editor's menu bar as it is built, before a start has filled in fonts or icons. The
 * fixture makes a fresh EditorMenu the application's bar, which is where static accessors such as
 * EditorMenu::FileNew look, and puts the earlier bar back afterwards. One test compares the whole
 * tree with a text dump, and the others look at shortcuts, roles, indexed items and the exceptions
 * that accessors raise. The last test does without the fixture, because there the start-up has to
 * build the bar itself.
 */
#include "shell/editormenu.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "framework/windows/menuitemnames.h"
#include "shell/fontfontname.h"
#include "framework/windows/menuitem.h"
#include "framework/core/runtimeexception.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
// Installs a freshly built editor menu bar as the application's for one test.
class EditorMenuTest : public ::testing::Test {
protected:
    // bar is declared before previous_ and so is already built when previous_ is read. This works
    // as long as building an EditorMenu does not make it the application's bar.
    EditorMenuTest() : previous_(MenuBar::application()) { MenuBar::setApplication(&bar); }
    // Runs before bar is destroyed, so the application is switched back while both bars still
    // exist.
    ~EditorMenuTest() override { MenuBar::setApplication(previous_); }

    EditorMenu bar;

private:
    // Not owned, and null if no bar was set before the test.
    MenuBar* previous_;
};

// The text begins with a space because dump appends it directly. A plain item gives an empty
// string and so adds nothing to its line.
QString kindName(MenuItem::Kind kind)
{
    // There is no default branch, so compilers that check switches over enums can warn when a kind
    // is added.
    switch (kind) {
    case MenuItem::Kind::AppleMenuItem:
        return QStringLiteral(" AppleMenuItem");
    case MenuItem::Kind::PrefsMenuItem:
        return QStringLiteral(" PrefsMenuItem");
    case MenuItem::Kind::QuitMenuItem:
        return QStringLiteral(" QuitMenuItem");
    case MenuItem::Kind::Plain:
        break;
    }
    return {};
}

// Writes one line for the item, indented by two spaces for each level, and then calls itself for
// the children. TextSize(3) lies two levels down, so its line is four spaces followed by
// TextSize(3) "14 Point". Key, kind and auto mark appear only where they are set, so one that is
// gained or lost shows up as a difference.
void dump(const MenuItem& item, int depth, QString& out)
{
    out += QString(depth * 2, QLatin1Char(' ')) + item.Name();
    // A negative index marks an item that belongs to no array. Index 0 is a real one and is
    // printed, as in fontfontname(0).
    if (item.Index() >= 0)
        out += QStringLiteral("(%1)").arg(item.Index());
    out += QStringLiteral(" \"") + item.Text() + QLatin1Char('"');
    if (!item.CommandKey().isEmpty())
        out += QLatin1Char(' ') + item.CommandKey();
    out += kindName(item.kind());
    if (item.AutoEnable())
        out += QStringLiteral(" auto");
    out += QLatin1Char('\n');
    for (int i = 0; i < item.Count(); ++i)
        dump(*item.Item(i), depth + 1, out);
}

// The comparison is exact, including spaces and the last newline, so a change to the menus needs
// the same change here. Items of an array need not stand in index order: GFXFilter(6) comes first
// in its menu. The doubled ampersand in "Black && White" is the stored text, not what the user
// sees.
const char* const goldenTree = R"(UntitledMenu12 "File"
  FileNew "New" Cmd+N
  FileOpen "Open…" Cmd+O
  UntitledMenu15 "-"
  FileClose "Close" Cmd+W
  FileSave "Save" Cmd+S
  FileSaveAs "Save As…" Cmd+Shift+S
  UntitledMenu14 "-"
  FileImportPicture "Import Picture…"
  UntitledMenu13 "-"
  FileQuit "Quit" Cmd+Q QuitMenuItem auto
UntitledMenu8 "Edit"
  EditUndo "Undo" Cmd+Z
  UntitledMenu11 "-"
  EditCut "Cut" Cmd+X
  EditCopy "Copy" Cmd+C
  EditPaste "Paste" Cmd+V
  EditClear "Clear"
  EditSelectAll "Select All" Cmd+A
  UntitledMenu10 "-"
  FindMenuItem "Find" Cmd+F auto
  UntitledSeparator0 "-" auto
  EditCardSetup "Card Properties" Cmd+E
  EditCardScripting "Card Scripting"
  UntitledMenu9 "-" auto
  EditGameSetup "Game Setup" Cmd+J
  EditGameScripting "Global Scripting"
  UntitledSeparator "-" auto
  GoToCardItem "Go To Card…" auto
  PrefsBar "-"
  EditPreferences "Preferences…" Cmd+, PrefsMenuItem
fm "Format"
  FormatFont "Font"
    fontfontname(0) ""
  sim "Size"
    TextSize(0) "9 Point"
    TextSize(1) "10 Point"
    TextSize(2) "12 Point"
    TextSize(3) "14 Point"
    TextSize(4) "18 Point"
    TextSize(5) "24 Point"
    TextSize(6) "36 Point"
    TextSize(7) "48 Point"
    TextSize(8) "72 Point"
    bar454152 "-"
    OtherSize "Other…"
  stm "Style"
    pmm "Plain" Cmd+P
    UntitledMenu7 "-"
    bmm "Bold" Cmd+B
    imm "Italic" Cmd+I
    umm "Underline" Cmd+U
    UntitledMenu6 "-"
    FormatStyleOutline "Outline"
    smm "Shadow"
    cmm "Condensed"
    emm "Extended"
  com "Text Color"
    fontTextColor(0) "Black"
    fontTextColor(1) "Blue"
    fontTextColor(2) "Cyan"
    fontTextColor(3) "Green"
    fontTextColor(4) "Brown"
    fontTextColor(5) "Magenta"
    fontTextColor(6) "Red"
    fontTextColor(7) "Yellow"
    fontTextColor(8) "White"
    UntitledMenu5 "-"
    fontTextColor(9) "Other…"
grm "Graphics"
  GFXFilter(6) "Bevel…"
  GFXBlackWhite "Black && White"
  GFXFilter(2) "Blur…"
  GFXFilter(3) "Fracture…"
  GFXGreyscale "Grayscale"
  GFXFilter(5) "Noise…"
  GFXFilter(4) "Pixellize…"
  UntitledMenu4 "-"
  GFXFilter(1) "Darker…"
  GFXFilter(0) "Lighter…"
  GFXInvert "Invert"
  tnt "Tint…"
  UntitledMenu3 "-"
  GFXFlipHorz "Flip Horizontal"
  GFXFlipVert "Flip Vertical"
spm "Special"
  RunRun "Run Game" Cmd+R
  SpecialRunCard "Run Card…" Cmd+Option+R
  SpecialRunThisCard "Run This Card" Cmd+Shift+R
  UntitledMenu2 "-"
  SpecialResetWindowPositions "Reset Window Positions"
  UntitledMenu1 "-"
  compile "Compile…" Cmd+M
HelpBarItem "Help"
  HelpHelp "Viririv Help" Cmd+?
  UntitledMenu0 "-"
  HelpQVHomepage "viririv.example.org"
  HelpMessageBoards "Message Boards"
  aabout "About Viririv…" AppleMenuItem
  UntitledMenu17 "-" AppleMenuItem
)";
}

TEST_F(EditorMenuTest, TreeMatchesTheGoldenDump)
{
    QString out;
    for (int i = 0; i < bar.Count(); ++i)
        dump(*bar.Item(i), 0, out);
    // Compared as std::string, which the test library can print in readable form when the two
    // differ.
    EXPECT_EQ(out.toStdString(), std::string(goldenTree));
}

TEST_F(EditorMenuTest, CommandKeysBecomeQtShortcuts)
{
    // Cmd turns into Ctrl and Option into Alt, so the Cmd+Option+R of the tree becomes Ctrl+Alt+R.
    EXPECT_EQ(EditorMenu::FileSaveAs()->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(EditorMenu::SpecialRunCard()->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+R")));
    EXPECT_EQ(EditorMenu::HelpHelp()->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+?")));
    EXPECT_EQ(EditorMenu::EditPreferences()->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    // An item without a command key must end up with an empty shortcut.
    EXPECT_TRUE(bar.find(MenuItemNames::EditClear)->action()->shortcut().isEmpty());
}

TEST_F(EditorMenuTest, ArrayAccessorsFindItemsByIndex)
{
    MenuItem& graphics = *bar.Child(MenuItemNames::grm);
    // The array index and the place in the menu are separate: GFXFilter(0) is the tenth entry, at
    // place 9, while GFXFilter(6) is at place 0.
    EXPECT_EQ(bar.find(MenuItemNames::GFXFilter, 0), graphics.Item(9));
    EXPECT_EQ(bar.find(MenuItemNames::GFXFilter, 0)->Text(), QStringLiteral("Lighter\u2026"));
    EXPECT_EQ(bar.find(MenuItemNames::GFXFilter, 6), graphics.Item(0));
    EXPECT_EQ(bar.find(MenuItemNames::TextSize, 8)->Text(), QStringLiteral("72 Point"));
    MenuItem& colours = *bar.find(MenuItemNames::com);
    // Colours 0 to 8 fill the first nine places and a separator takes place 9, which moves
    // fontTextColor(9) to place 10.
    EXPECT_EQ(EditorMenu::fontTextColor(9), colours.Item(10));
    EXPECT_TRUE(colours.Item(9)->isSeparator());
}

TEST_F(EditorMenuTest, SpecialKindsKeepTheirNamesAndAccessors)
{
    EXPECT_EQ(EditorMenu::aabout()->kind(), MenuItem::Kind::AppleMenuItem);
    // The item sits in the Help menu of the tree. On macOS Qt uses this role to move it to the
    // application menu.
    EXPECT_EQ(EditorMenu::aabout()->action()->menuRole(), QAction::AboutRole);
    EXPECT_EQ(EditorMenu::EditPreferences()->action()->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(EditorMenu::FileQuit()->action()->menuRole(), QAction::QuitRole);
    // NoRole keeps Qt from guessing a role from the text of an ordinary item.
    EXPECT_EQ(EditorMenu::FileNew()->action()->menuRole(), QAction::NoRole);
}

TEST_F(EditorMenuTest, DoubledAmpersandShowsOnce)
{
    // Qt reads a single ampersand in an action's text as the mark of a shortcut letter, so a
    // visible one is written twice. iconText gives the text with those marks resolved.
    EXPECT_EQ(bar.find(MenuItemNames::GFXBlackWhite)->action()->iconText(), QStringLiteral("Black & White"));
}

TEST_F(EditorMenuTest, FontItemsGrowTheArrayInOrder)
{
    EXPECT_EQ(bar.find(MenuItemNames::FormatFont)->Count(), 1);
    // Creating the item is enough to add it: it joins the font menu and takes the next free index,
    // here 1 and then 2.
    auto* second = new fontfontname;
    second->setText(QStringLiteral("Second"));
    auto* third = new fontfontname;
    third->setText(QStringLiteral("Third"));
    ASSERT_EQ(bar.find(MenuItemNames::FormatFont)->Count(), 3);
    EXPECT_EQ(EditorMenu::fontfontname(1), second);
    EXPECT_EQ(EditorMenu::fontfontname(2), third);
    EXPECT_EQ(bar.find(MenuItemNames::FormatFont)->Item(2), third);
    // The Qt menu must list its actions in the same order as the item tree, or the user would see
    // another order than the accessors do.
    EXPECT_EQ(bar.find(MenuItemNames::FormatFont)->menu()->actions().at(2), third->action());
}

TEST_F(EditorMenuTest, AccessorsRaiseWithoutAnApplicationMenuBarOrItem)
{
    // A fresh bar has only font item 0, so asking for 5 finds no item.
    EXPECT_THROW(EditorMenu::fontfontname(5), NilObjectException);
    // Without an application bar even an item that exists in bar cannot be reached. The fixture's
    // destructor sets the earlier bar again.
    MenuBar::setApplication(nullptr);
    EXPECT_THROW(EditorMenu::FileNew(), NilObjectException);
}

// The start-up builds the application's menu bar once; the application
// object keeps it.
TEST(EditorMenuOwner, TheStartUpBuildsOneBarThatTheApplicationKeeps)
{
    MenuBar* previous = MenuBar::application();
    // Taken as a starting value, because bars made elsewhere may still exist. Only the difference
    // is checked.
    const qsizetype barsBefore = MenuBar::all().size();
    std::unique_ptr<App> app = Startup::NewAppInstance();
    auto* bar = qobject_cast<EditorMenu*>(MenuBar::application());
    ASSERT_NE(bar, nullptr);
    // The six top menus are File, Edit, Format, Graphics, Special and Help.
    EXPECT_EQ(bar->Count(), 6);
    EXPECT_EQ(MenuBar::all().size(), barsBefore + 1);
    // Destroying the application object destroys its bar too, so the bar pointer must not be used
    // from here on.
    app.reset();
    EXPECT_EQ(MenuBar::all().size(), barsBefore);
    // The start-up put its own bar in place, so the earlier one is set again for the tests that
    // follow.
    MenuBar::setApplication(previous);
}
