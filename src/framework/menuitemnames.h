/*
 * Holds one compile-time string per menu item. In each definition the identifier and the string
 * are spelt alike, so a constant can be read as the name it looks up; changing the string alone
 * still compiles, yet looks up another name. The constants are inline, so all sources that include
 * the header share one object of each, and a QLatin1String is just a pointer and a length over the
 * literal, so using one allocates nothing.
 */
#pragma once

#include <QLatin1String>

// The names of the menu items of the editor's menu bar and of a game's
// run-time menu bar. The menu builders, the accessors and the handler
// bindings of every library name items through these, so a misspelt name
// fails to compile instead of finding no item at run time.
namespace MenuItemNames {

// Menu titles: File, Edit, Format, Graphics, Special, Help.
inline constexpr QLatin1String UntitledMenu12{"UntitledMenu12"};
// Second here, as Edit is second in the list above. The UntitledMenu prefix does not tell a title
// from a separator: 12 and 8 stand with the titles, the other numbers with the separators further
// down.
inline constexpr QLatin1String UntitledMenu8{"UntitledMenu8"};
inline constexpr QLatin1String fm{"fm"};
inline constexpr QLatin1String grm{"grm"};
inline constexpr QLatin1String spm{"spm"};
// The run-time block at the end has a separate HelpMenu. The two strings differ, so a lookup by
// one does not match an item named by the other.
inline constexpr QLatin1String HelpBarItem{"HelpBarItem"};

// File.
inline constexpr QLatin1String FileNew{"FileNew"};
inline constexpr QLatin1String FileOpen{"FileOpen"};
inline constexpr QLatin1String FileClose{"FileClose"};
inline constexpr QLatin1String FileSave{"FileSave"};
inline constexpr QLatin1String FileSaveAs{"FileSaveAs"};
inline constexpr QLatin1String FileImportPicture{"FileImportPicture"};
inline constexpr QLatin1String FileQuit{"FileQuit"};

// Edit.
inline constexpr QLatin1String EditUndo{"EditUndo"};
inline constexpr QLatin1String EditCut{"EditCut"};
inline constexpr QLatin1String EditCopy{"EditCopy"};
inline constexpr QLatin1String EditPaste{"EditPaste"};
inline constexpr QLatin1String EditClear{"EditClear"};
inline constexpr QLatin1String EditSelectAll{"EditSelectAll"};
// Has no Edit prefix, and neither has GoToCardItem below, so a search for names that start with
// Edit misses both.
inline constexpr QLatin1String FindMenuItem{"FindMenuItem"};
inline constexpr QLatin1String EditCardSetup{"EditCardSetup"};
inline constexpr QLatin1String EditCardScripting{"EditCardScripting"};
inline constexpr QLatin1String EditGameSetup{"EditGameSetup"};
inline constexpr QLatin1String EditGameScripting{"EditGameScripting"};
inline constexpr QLatin1String GoToCardItem{"GoToCardItem"};
inline constexpr QLatin1String EditPreferences{"EditPreferences"};

// Format, with its Font, Size, Style and Text Color submenus.
inline constexpr QLatin1String FormatFont{"FormatFont"};
// The three-letter names here differ by a letter or two and share one type, so a swapped pair
// still compiles and picks the wrong item.
inline constexpr QLatin1String sim{"sim"};
inline constexpr QLatin1String stm{"stm"};
inline constexpr QLatin1String com{"com"};
inline constexpr QLatin1String fontfontname{"fontfontname"};
inline constexpr QLatin1String TextSize{"TextSize"};
inline constexpr QLatin1String OtherSize{"OtherSize"};
inline constexpr QLatin1String pmm{"pmm"};
inline constexpr QLatin1String bmm{"bmm"};
inline constexpr QLatin1String imm{"imm"};
inline constexpr QLatin1String umm{"umm"};
inline constexpr QLatin1String FormatStyleOutline{"FormatStyleOutline"};
inline constexpr QLatin1String smm{"smm"};
inline constexpr QLatin1String cmm{"cmm"};
inline constexpr QLatin1String emm{"emm"};
// Starts with a small f, unlike FormatFont. Equality of Latin-1 strings is case-sensitive, so the
// capitals must be kept exactly.
inline constexpr QLatin1String fontTextColor{"fontTextColor"};

// Graphics.
inline constexpr QLatin1String GFXFilter{"GFXFilter"};
inline constexpr QLatin1String GFXBlackWhite{"GFXBlackWhite"};
inline constexpr QLatin1String GFXGreyscale{"GFXGreyscale"};
inline constexpr QLatin1String GFXInvert{"GFXInvert"};
inline constexpr QLatin1String tnt{"tnt"};
inline constexpr QLatin1String GFXFlipHorz{"GFXFlipHorz"};
inline constexpr QLatin1String GFXFlipVert{"GFXFlipVert"};

// Special.
inline constexpr QLatin1String RunRun{"RunRun"};
inline constexpr QLatin1String SpecialRunCard{"SpecialRunCard"};
inline constexpr QLatin1String SpecialRunThisCard{"SpecialRunThisCard"};
inline constexpr QLatin1String SpecialResetWindowPositions{"SpecialResetWindowPositions"};
inline constexpr QLatin1String compile{"compile"};

// Help.
inline constexpr QLatin1String HelpHelp{"HelpHelp"};
inline constexpr QLatin1String HelpQVHomepage{"HelpQVHomepage"};
inline constexpr QLatin1String HelpMessageBoards{"HelpMessageBoards"};
inline constexpr QLatin1String aabout{"aabout"};

// Separators, in menu order.
inline constexpr QLatin1String UntitledMenu15{"UntitledMenu15"};
// The UntitledMenu numbers run down from 15 to 0 without 12 and 8, which stand among the titles. A
// separator given either number would redefine a constant and fail to compile.
inline constexpr QLatin1String UntitledMenu14{"UntitledMenu14"};
inline constexpr QLatin1String UntitledMenu13{"UntitledMenu13"};
inline constexpr QLatin1String UntitledMenu11{"UntitledMenu11"};
inline constexpr QLatin1String UntitledMenu10{"UntitledMenu10"};
inline constexpr QLatin1String UntitledSeparator0{"UntitledSeparator0"};
inline constexpr QLatin1String UntitledMenu9{"UntitledMenu9"};
inline constexpr QLatin1String UntitledSeparator{"UntitledSeparator"};
inline constexpr QLatin1String PrefsBar{"PrefsBar"};
inline constexpr QLatin1String bar454152{"bar454152"};
inline constexpr QLatin1String UntitledMenu7{"UntitledMenu7"};
inline constexpr QLatin1String UntitledMenu6{"UntitledMenu6"};
inline constexpr QLatin1String UntitledMenu5{"UntitledMenu5"};
inline constexpr QLatin1String UntitledMenu4{"UntitledMenu4"};
inline constexpr QLatin1String UntitledMenu3{"UntitledMenu3"};
inline constexpr QLatin1String UntitledMenu2{"UntitledMenu2"};
inline constexpr QLatin1String UntitledMenu1{"UntitledMenu1"};
inline constexpr QLatin1String UntitledMenu0{"UntitledMenu0"};
// Breaks the falling order: 17 comes after 0, and no constant here has the number 16.
inline constexpr QLatin1String UntitledMenu17{"UntitledMenu17"};

// The run-time menu bar's own items; it shares the editor's names for the rest.
inline constexpr QLatin1String FileMenu{"FileMenu"};
// A different string from the editor's UntitledMenu8, so code that serves both menu bars has to
// choose the constant by the bar it works on.
inline constexpr QLatin1String EditMenu{"EditMenu"};
inline constexpr QLatin1String GameMenu{"GameMenu"};
inline constexpr QLatin1String DebugMenu{"DebugMenu"};
inline constexpr QLatin1String HelpMenu{"HelpMenu"};
inline constexpr QLatin1String FileBarOne{"FileBarOne"};
// Three similar names are distinct: prefs here, PrefsBar among the separators and EditPreferences
// in the Edit group.
inline constexpr QLatin1String prefs{"prefs"};
inline constexpr QLatin1String DebugRestartGame{"DebugRestartGame"};
// Has a small c in its last word, unlike GoToCardItem.
inline constexpr QLatin1String DebugGotocard{"DebugGotocard"};
inline constexpr QLatin1String DebugShowVariable{"DebugShowVariable"};
inline constexpr QLatin1String GameHelp{"GameHelp"};
inline constexpr QLatin1String AboutGame{"AboutGame"};

} // namespace MenuItemNames
