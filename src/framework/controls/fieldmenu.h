#pragma once

class QLineEdit;
class QPoint;

// The context menu of an editable one-line text field, with the items of
// Qt's own (Undo, Redo, Cut, Copy, Paste, Delete, Select All), whose Paste
// asks Qt's clipboard for the text to enable itself and would wait on
// another program. Here Paste is enabled by the formats on offer
// (ClipboardFormats) and pastes within a paste's bounds (FieldPaste).
namespace FieldMenu {
void popup(QLineEdit& field, const QPoint& at);
}
