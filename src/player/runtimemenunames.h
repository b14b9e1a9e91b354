#pragma once

#include <QLatin1String>

// The names of the run-time menu bar's items. Handlers, enabling and the
// game window's item lookups name items through these.
namespace RuntimeMenuNames {

// Menu titles.
inline constexpr QLatin1String FileMenu{"FileMenu"};
inline constexpr QLatin1String EditMenu{"EditMenu"};
inline constexpr QLatin1String GameMenu{"GameMenu"};
inline constexpr QLatin1String DebugMenu{"DebugMenu"};
inline constexpr QLatin1String HelpMenu{"HelpMenu"};

// File.
inline constexpr QLatin1String FileNew{"FileNew"};
inline constexpr QLatin1String FileOpen{"FileOpen"};
inline constexpr QLatin1String FileBarOne{"FileBarOne"}; // File: after Open
inline constexpr QLatin1String FileClose{"FileClose"};
inline constexpr QLatin1String FileSave{"FileSave"};
inline constexpr QLatin1String UntitledMenu1{"UntitledMenu1"}; // File: after Save
inline constexpr QLatin1String FileQuit{"FileQuit"};

// Edit.
inline constexpr QLatin1String EditUndo{"EditUndo"};
inline constexpr QLatin1String UntitledMenu0{"UntitledMenu0"}; // Edit: after Undo
inline constexpr QLatin1String EditCut{"EditCut"};
inline constexpr QLatin1String EditCopy{"EditCopy"};
inline constexpr QLatin1String EditPaste{"EditPaste"};
inline constexpr QLatin1String EditClear{"EditClear"};
inline constexpr QLatin1String EditSelectAll{"EditSelectAll"};
inline constexpr QLatin1String prefs{"prefs"}; // Preferences

// Debug.
inline constexpr QLatin1String DebugRestartGame{"DebugRestartGame"};
inline constexpr QLatin1String DebugGotocard{"DebugGotocard"};
inline constexpr QLatin1String DebugShowVariable{"DebugShowVariable"};

// Help.
inline constexpr QLatin1String GameHelp{"GameHelp"};
inline constexpr QLatin1String AboutGame{"AboutGame"};

} // namespace RuntimeMenuNames
