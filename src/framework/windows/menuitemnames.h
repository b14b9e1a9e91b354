#pragma once

#include <QLatin1String>

// The names of the menu items of the editor's menu bar and of a game's
// run-time menu bar. The menu builders, the accessors and the handler
// bindings of every library name items through these, so a misspelt name
// fails to compile instead of finding no item at run time.
namespace MenuItemNames {

// Menu titles: File, Edit, Format, Graphics, Special, Help.
inline constexpr QLatin1String UntitledMenu12{"UntitledMenu12"}; // File
inline constexpr QLatin1String UntitledMenu8{"UntitledMenu8"}; // Edit
inline constexpr QLatin1String fm{"fm"}; // Format
inline constexpr QLatin1String grm{"grm"}; // Graphics
inline constexpr QLatin1String spm{"spm"}; // Special
inline constexpr QLatin1String HelpBarItem{"HelpBarItem"}; // Help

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
inline constexpr QLatin1String FindMenuItem{"FindMenuItem"}; // Find
inline constexpr QLatin1String EditCardSetup{"EditCardSetup"}; // Card Properties
inline constexpr QLatin1String EditCardScripting{"EditCardScripting"};
inline constexpr QLatin1String EditGameSetup{"EditGameSetup"};
inline constexpr QLatin1String EditGameScripting{"EditGameScripting"}; // Global Scripting
inline constexpr QLatin1String GoToCardItem{"GoToCardItem"}; // Go To Card…
inline constexpr QLatin1String EditPreferences{"EditPreferences"};

// Format, with its Font, Size, Style and Text Color submenus.
inline constexpr QLatin1String FormatFont{"FormatFont"}; // Format > Font
inline constexpr QLatin1String sim{"sim"}; // Format > Size
inline constexpr QLatin1String stm{"stm"}; // Format > Style
inline constexpr QLatin1String com{"com"}; // Format > Text Color
inline constexpr QLatin1String fontfontname{"fontfontname"}; // the font names, by index
inline constexpr QLatin1String TextSize{"TextSize"}; // the point sizes 9 to 72, by index
inline constexpr QLatin1String OtherSize{"OtherSize"}; // Size > Other…
inline constexpr QLatin1String pmm{"pmm"}; // Style > Plain
inline constexpr QLatin1String bmm{"bmm"}; // Style > Bold
inline constexpr QLatin1String imm{"imm"}; // Style > Italic
inline constexpr QLatin1String umm{"umm"}; // Style > Underline
inline constexpr QLatin1String FormatStyleOutline{"FormatStyleOutline"};
inline constexpr QLatin1String smm{"smm"}; // Style > Shadow
inline constexpr QLatin1String cmm{"cmm"}; // Style > Condensed
inline constexpr QLatin1String emm{"emm"}; // Style > Extended
inline constexpr QLatin1String fontTextColor{"fontTextColor"}; // the colours by index, 9 for Other…

// Graphics.
inline constexpr QLatin1String GFXFilter{"GFXFilter"}; // the filter dialogs, by filter index
inline constexpr QLatin1String GFXBlackWhite{"GFXBlackWhite"};
inline constexpr QLatin1String GFXGreyscale{"GFXGreyscale"};
inline constexpr QLatin1String GFXInvert{"GFXInvert"};
inline constexpr QLatin1String tnt{"tnt"}; // Tint…
inline constexpr QLatin1String GFXFlipHorz{"GFXFlipHorz"};
inline constexpr QLatin1String GFXFlipVert{"GFXFlipVert"};

// Special.
inline constexpr QLatin1String RunRun{"RunRun"}; // Run Game
inline constexpr QLatin1String SpecialRunCard{"SpecialRunCard"};
inline constexpr QLatin1String SpecialRunThisCard{"SpecialRunThisCard"};
inline constexpr QLatin1String SpecialResetWindowPositions{"SpecialResetWindowPositions"};
inline constexpr QLatin1String compile{"compile"}; // Compile…

// Help.
inline constexpr QLatin1String HelpHelp{"HelpHelp"}; // Viririv Help
inline constexpr QLatin1String HelpQVHomepage{"HelpQVHomepage"}; // the home page link
inline constexpr QLatin1String HelpMessageBoards{"HelpMessageBoards"};
inline constexpr QLatin1String aabout{"aabout"}; // About Viririv…

// Separators, in menu order.
inline constexpr QLatin1String UntitledMenu15{"UntitledMenu15"}; // File: after Open…
inline constexpr QLatin1String UntitledMenu14{"UntitledMenu14"}; // File: after Save As…
inline constexpr QLatin1String UntitledMenu13{"UntitledMenu13"}; // File: after Import Picture…
inline constexpr QLatin1String UntitledMenu11{"UntitledMenu11"}; // Edit: after Undo
inline constexpr QLatin1String UntitledMenu10{"UntitledMenu10"}; // Edit: after Select All
inline constexpr QLatin1String UntitledSeparator0{"UntitledSeparator0"}; // Edit: after Find
inline constexpr QLatin1String UntitledMenu9{"UntitledMenu9"}; // Edit: after Card Scripting
inline constexpr QLatin1String UntitledSeparator{"UntitledSeparator"}; // Edit: after Global Scripting
inline constexpr QLatin1String PrefsBar{"PrefsBar"}; // Edit: before Preferences…
inline constexpr QLatin1String bar454152{"bar454152"}; // Size: before Other…
inline constexpr QLatin1String UntitledMenu7{"UntitledMenu7"}; // Style: after Plain
inline constexpr QLatin1String UntitledMenu6{"UntitledMenu6"}; // Style: after Underline
inline constexpr QLatin1String UntitledMenu5{"UntitledMenu5"}; // Text Color: before Other…
inline constexpr QLatin1String UntitledMenu4{"UntitledMenu4"}; // Graphics: after Pixellize…
inline constexpr QLatin1String UntitledMenu3{"UntitledMenu3"}; // Graphics: after Tint…
inline constexpr QLatin1String UntitledMenu2{"UntitledMenu2"}; // Special: after Run This Card
inline constexpr QLatin1String UntitledMenu1{"UntitledMenu1"}; // Special: after Reset Window Positions; a game's File: after Save
inline constexpr QLatin1String UntitledMenu0{"UntitledMenu0"}; // Help: after Viririv Help; a game's Edit: after Undo
inline constexpr QLatin1String UntitledMenu17{"UntitledMenu17"}; // Help: after About Viririv…, in the application menu

// The run-time menu bar's own items; it shares the editor's names for the rest.
inline constexpr QLatin1String FileMenu{"FileMenu"};
inline constexpr QLatin1String EditMenu{"EditMenu"};
inline constexpr QLatin1String GameMenu{"GameMenu"};
inline constexpr QLatin1String DebugMenu{"DebugMenu"};
inline constexpr QLatin1String HelpMenu{"HelpMenu"};
inline constexpr QLatin1String FileBarOne{"FileBarOne"}; // File: after Open
inline constexpr QLatin1String prefs{"prefs"}; // Preferences
inline constexpr QLatin1String DebugRestartGame{"DebugRestartGame"};
inline constexpr QLatin1String DebugGotocard{"DebugGotocard"};
inline constexpr QLatin1String DebugShowVariable{"DebugShowVariable"};
inline constexpr QLatin1String GameHelp{"GameHelp"};
inline constexpr QLatin1String AboutGame{"AboutGame"};

} // namespace MenuItemNames
