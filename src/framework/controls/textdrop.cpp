/*
 * Takes the drop's text through PastedText; when there is none, it ignores the drop and sends a
 * drag-leave event to the viewport, the widget that receives a scroll area's drag events.
 */
#include "framework/controls/textdrop.h"

#include "framework/controls/pastedtext.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

std::unique_ptr<QMimeData> TextDrop::read(QDropEvent& event, QAbstractScrollArea& area, bool richText)
{
    std::unique_ptr<QMimeData> taken = PastedText::taken(event.mimeData(), richText);
    if (!taken) {
        event.ignore();
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(area.viewport(), &leave);
    }
    return taken;
}
