#pragma once

class QLineEdit;
class QPlainTextEdit;

// Edit > Undo, Cut, Copy, Paste and Clear on the editor's text controls:
// each control takes the commands while it has the keyboard focus, enables
// the ones that apply to its text, selection and the clipboard, and carries
// them out on itself (a handled command goes no further).
namespace TextEditCommands {
void bind(QPlainTextEdit* area);
void bind(QLineEdit* field);
// Enables what applies now; the caller asks only while the control has the focus.
void enable(const QPlainTextEdit& area);
void enable(const QLineEdit& field);
}
