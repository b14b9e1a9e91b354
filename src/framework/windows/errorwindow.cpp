/*
 * Shows a one-line error note beside a script line and takes it away when it no longer fits the
 * scene. The constructor records the editor's geometry and the script's scroll position, then
 * starts a timer; each tick compares the present state with that record and with the window order.
 * The note is built not to take the focus, so typing in the editor can go on.
 */
#include "framework/windows/errorwindow.h"

#include "framework/graphics/editorartwork.h"
#include "framework/graphics/fontmapper.h"
#include "framework/graphics/picture.h"
#include "framework/windows/windowregistry.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTimer>

namespace {
constexpr int noteHeight = 20;
// The icon column at the left and the margin after the text.
constexpr int textLeft = 20;
constexpr int textMargin = 4;

// Paints the bug picture, or nothing when the artwork is not there, which leaves the note's yellow
// showing.
class BugCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const PicturePtr bug = EditorArtwork::bug())
            QPainter(this).drawImage(0, 0, bug->composited());
    }
};
}

ErrorWindow::ErrorWindow(const QString& message, int top, int left, QWidget* editor, QAbstractScrollArea* field)
    : Window(FrameKind::FloatingPalette, editor), myEditor(editor), myField(field)
{
    // A note under a line: no frame and no title bar hints.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    setPalette(yellow);

    Canvas1 = new BugCanvas(this);
    Canvas1->setGeometry(4, 4, 11, 12);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    StaticText1 = new QLabel(message, this);
    StaticText1->setFont(FontMapper::font(QStringLiteral("SmallSystem"), 11));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1->setContentsMargins(0, 0, 0, 0);

    // The record that Timer1_Action compares with; it is taken once and never updated, so any
    // later move or resize ends the note.
    if (editor) {
        const QRect frame = editor->geometry();
        windw = frame.width();
        windh = frame.height();
        windt = frame.top();
        windl = frame.left();
    }
    if (const QAbstractScrollArea* field = scriptField())
        scrollpos = field->verticalScrollBar()->value();

    const QFontMetrics metrics(FontMapper::font(QStringLiteral("System"), 11));
    // A message measured at 100 pixels gives a note 100 + 20 + 4 = 124 wide; resizeEvent takes the
    // same 24 off again for the label.
    setFixedSize(metrics.horizontalAdvance(message) + textLeft + textMargin, noteHeight);
    move(left, top);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &ErrorWindow::Timer1_Action);
    Timer1->start();
    show();
    // The note never takes activation, so the editor stays the front window.
    if (auto* editorWindow = qobject_cast<Window*>(editor))
        WindowRegistry::bringToFront(editorWindow);
}

// Needs StaticText1, so the constructor creates the label before it sets the size.
void ErrorWindow::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    StaticText1->setGeometry(textLeft, 0, width() - textLeft - textMargin, noteHeight);
}

QAbstractScrollArea* ErrorWindow::scriptField() const
{
    return myField;
}

void ErrorWindow::Timer1_Action()
{
    // A hidden note is left alone; the timer keeps running and checks again once it is visible.
    if (!isVisible())
        return;
    // The QPointer turns null when the editor is deleted, so the note closes then too. A note
    // built without an editor closes at its first visible tick.
    bool stays = myEditor != nullptr;
    if (stays) {
        const QRect frame = myEditor->geometry();
        stays = frame.width() == windw && frame.height() == windh && frame.top() == windt && frame.left() == windl;
    }
    if (stays) {
        // Without a script field the scroll check is skipped and the note may stay.
        if (const QAbstractScrollArea* field = scriptField())
            stays = field->verticalScrollBar()->value() == scrollpos;
    }
    if (stays) {
        // The first document window from the front decides; floating windows
        // and dialogs do not count.
        for (Window* window : WindowRegistry::windows()) {
            // The list runs from the front, so reaching the editor first means that no visible
            // document window covers it, and windows further back do not matter. A palette ahead
            // of the editor is passed over; a visible document ahead of it closes the note.
            if (window == myEditor)
                break;
            if (window->frameKind() == FrameKind::Document && window->isVisible()) {
                stays = false;
                break;
            }
        }
    }
    if (!stays)
        close();
}
