#pragma once

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Edit > Undo, Cut, Copy, Paste and Clear on the editor's text controls:
// each control takes the commands while it has the keyboard focus, enables
// the ones that apply to its text, selection and the clipboard (by the
// formats on offer, never waiting on another program: ClipboardFormats), and
// carries them out on itself (a handled command goes no further; a field's
// Paste is FieldPaste's).
namespace TextEditCommands {
void bind(QPlainTextEdit* area);
void bind(QLineEdit* field);
// A rich text area whose whole text the author edits (the card text): Undo,
// Cut, Copy, Paste, Clear and Select All, Paste by the area's own paste, so
// the menu takes what Ctrl+V takes.
void bind(QTextEdit* area);
// A text area whose text may change only in part (the game's field): Copy
// always; Cut, Paste and Clear while mayChange says the selection lies where
// the text may change. It offers no Undo.
void bind(QTextEdit* area, std::function<bool()> mayChange);
// Enables what applies now; the caller asks only while the control has the focus.
void enable(const QPlainTextEdit& area);
void enable(const QLineEdit& field);
void enable(const QTextEdit& area, bool mayChange);
// Paste while the area's own check (canInsertFromMimeData) takes what the
// clipboard offers.
void enable(const QTextEdit& area);
}
