#include "framework/controls/fieldpaste.h"

#include "framework/clipboard/otherprogramdrag.h"
#include "framework/controls/fieldmenu.h"
#include "framework/controls/pastedtext.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

void FieldPaste::paste(QLineEdit& field, QClipboard::Mode mode)
{
    if (field.isReadOnly())
        return;
    const std::unique_ptr<QMimeData> taken = PastedText::taken(QGuiApplication::clipboard()->mimeData(mode), false);
    if (const QString text = taken ? taken->text() : QString(); !text.isEmpty())
        field.insert(text);
}

namespace {

// Lands the text at the place dropped, as the field's own drop does; a drop
// that brings none is not accepted. The field's drop mark goes either way.
void dropOn(QLineEdit& field, QDropEvent& event)
{
    const std::unique_ptr<QMimeData> taken = PastedText::taken(event.mimeData(), false);
    const QString text = taken ? taken->text() : QString();
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&field, &leave);
    if (text.isEmpty()) {
        event.ignore();
        return;
    }
    field.setCursorPosition(field.cursorPositionAt(event.position().toPoint()));
    field.insert(text);
    event.acceptProposedAction();
}

// Takes another program's drop on an editable field before the field does,
// as the application's filter: Qt still ends the drop as it ends any.
class FieldDrops : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Drop)
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        auto& drop = static_cast<QDropEvent&>(*event);
        // This program's own drags are at hand, and Qt's drop takes them.
        if (!field || field->isReadOnly() || !drop.mimeData() || !OtherProgramDrag::holds(*drop.mimeData()))
            return false;
        dropOn(*field, drop);
        return true;
    }
};

}  // namespace

void FieldPaste::watchDrops()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FieldDrops(application));
}

bool FieldPaste::take(QObject* receiver, QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu)
        return false;
    auto* field = qobject_cast<QLineEdit*>(receiver);
    if (!field || field->isReadOnly())
        return false;
    const bool selections = QGuiApplication::clipboard()->supportsSelection();
    if (type == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(event);
        if (!key.matches(QKeySequence::Paste))
            return false;
        // Ctrl+Shift+Insert pastes the X selection, as in other X programs.
        const bool selection = selections && key.key() == Qt::Key_Insert
                               && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        paste(*field, selection ? QClipboard::Selection : QClipboard::Clipboard);
        key.accept();
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto& mouse = static_cast<QMouseEvent&>(event);
        if (mouse.button() != Qt::MiddleButton || !selections)
            return false;
        // At the cursor the press placed; selected text stays, as in other X programs.
        field->deselect();
        paste(*field, QClipboard::Selection);
        mouse.accept();
        return true;
    }
    if (field->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    FieldMenu::popup(*field, static_cast<QContextMenuEvent&>(event).globalPos());
    event.accept();
    return true;
}
