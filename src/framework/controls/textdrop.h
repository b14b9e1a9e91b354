#pragma once

#include <memory>

class QAbstractScrollArea;
class QDropEvent;
class QMimeData;

// The drop on a text area: its text is read within a paste's bounds
// (PastedText) before the area's own drop, which would accept the drop, and
// take away a selection moved within the area, even when nothing lands.
namespace TextDrop {
// The text the drop brings for the area; null when it brings none: the drop
// is then not accepted, so that the dragging program keeps what it has, and
// the area's drop mark goes as when the drag leaves.
std::unique_ptr<QMimeData> read(QDropEvent& event, QAbstractScrollArea& area, bool richText);
}
