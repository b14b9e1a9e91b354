#pragma once

#include <QClipboard>

class QEvent;
class QLineEdit;
class QObject;

// The paste of a one-line text field, Qt's own fields in dialogs too: the
// text is taken within a paste's bounds (PastedText), never through Qt's
// clipboard, which waits on another program as long as it takes, its own
// timeout at a time. Its keys, the middle click that pastes the X selection,
// its context menu (FieldMenu) and the Edit menu all paste so. Another
// program's drop on a field is read so too: a drop that brings no text is
// not accepted.
namespace FieldPaste {
// Pastes the text of the clipboard (or of the X selection) as the field's
// own paste does; a paste that brings no text changes nothing.
void paste(QLineEdit& field, QClipboard::Mode mode = QClipboard::Clipboard);
// Takes the event when it would paste into an editable field or open its
// context menu: true when it has been handled and goes no further.
bool take(QObject* receiver, QEvent& event);
// Reads another program's drops on the fields from now on; when the
// application starts.
void watchDrops();
}
