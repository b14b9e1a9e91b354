/*
 * Adapts a plain text edit to the menus, a find window and error notes placed under a line. The
 * constructor ties the menu commands to the area and sends Qt's caret, selection and text signals
 * to handlers that close the note before telling the owner. A static shared by the areas remembers
 * which one a search applies to. Pasted text is read through PastedText, while a drop is read
 * ahead by TextDrop and held in dropped_ until Qt's drop handling inserts it.
 */
#include "framework/controls/selectallarea.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/windows/errorwindow.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/pastedtext.h"
#include "framework/controls/textdrop.h"
#include "framework/controls/selectallkey.h"
#include "framework/controls/texteditcommands.h"
#include "framework/controls/textlines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Becomes null by itself when the area is destroyed, so findFocus() never returns a dangling
// pointer. Losing the focus does not clear it, so the area can still be found once the find window
// has the focus.
QPointer<SelectAllArea>& focusTarget()
{
    static QPointer<SelectAllArea> area;
    return area;
}

std::function<void()>& findWindowOpener()
{
    static std::function<void()> open;
    return open;
}

// A menu bar without an item of this name is passed over.
void enableItem(const QString& name)
{
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(name))
            item->setEnabled(true);
    }
}
}

SelectAllArea::SelectAllArea(QWidget* parent) : QPlainTextEdit(parent)
{
    // Without wrapping each line takes one row, so scroll positions and line numbers correspond.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    MenuHandlers::AddMenuHandler(this, MenuItemNames::EditSelectAll, [this] { return _EditSelectAll_Action(); });
    MenuHandlers::AddMenuHandler(this, MenuItemNames::FindMenuItem, [this] { return _FindMenuItem_Action(); });
    TextEditCommands::bind(this);
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &SelectAllArea::Event_SelChange);
    connect(this, &QPlainTextEdit::selectionChanged, this, &SelectAllArea::Event_SelChange);
    connect(this, &QPlainTextEdit::textChanged, this, &SelectAllArea::Event_TextChange);
}

SelectAllArea::~SelectAllArea()
{
    KillMyError();
}

QString SelectAllArea::Text() const
{
    return TextLines::WithCarriageReturns(toPlainText());
}

void SelectAllArea::setText(const QString& text)
{
    setPlainText(TextLines::WithNewlines(text));
}

int SelectAllArea::LineCount() const
{
    // Empty text still has one block, so the count is at least 1.
    return document()->blockCount();
}

int SelectAllArea::SelStart() const
{
    return textCursor().selectionStart();
}

int SelectAllArea::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

int SelectAllArea::SelEnd() const
{
    return SelStart() + SelLength();
}

void SelectAllArea::setSelection(int start, int length)
{
    // The character count includes the end of the last paragraph, so this is the last valid
    // position. For "abc" it is 3, and setSelection(2, 10) selects just the "c".
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(qBound(0, start, last));
    cursor.setPosition(qBound(0, start + qMax(length, 0), last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void SelectAllArea::SelectAllText()
{
    selectAll();
}

QString SelectAllArea::SelectedLines() const
{
    return TextLines::SelectedLines(Text(), SelStart(), SelLength());
}

int SelectAllArea::ScrollPosition() const
{
    // The scroll bar counts in lines, not pixels: 0 means the first line is at the top.
    return verticalScrollBar()->value();
}

void SelectAllArea::setScrollPosition(int line)
{
    verticalScrollBar()->setValue(line);
}

// Lines count from 1 here, while blocks and scroll positions count from 0. A line that does not
// exist changes nothing.
void SelectAllArea::SelectLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    // The line with its line end; the last line has none.
    selectingLine_ = true;
    // The block's length includes its line end; for the last line setSelection() cuts the excess.
    // The flag around the call silences Event_SelChange().
    setSelection(block.position(), block.length());
    selectingLine_ = false;
    setScrollPosition(line - 1);
    // Remembered as already reported, so a late signal for this selection stays silent; the one
    // SelChange is raised below, even if the selection was the same before.
    lastSelStart_ = SelStart();
    lastSelLength_ = SelLength();
    KillMyError();
    emit SelChange();
}

void SelectAllArea::ShowError(int line, const QString& message)
{
    KillMyError();
    SelectLine(line);
    // Lay the area out now, so the new scroll position is in effect.
    viewport()->repaint();

    // The line's row in the area; a line out of sight counts as the top row.
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    int row = 0;
    int height = QFontMetrics(font()).height();
    if (block.isValid() && block.isVisible()) {
        const QRectF geometry = blockBoundingGeometry(block).translated(contentOffset());
        // Accepts a line that is at least partly in sight; otherwise row 0 and the font's height
        // stand.
        if (geometry.bottom() > 0 && geometry.top() < viewport()->height()) {
            row = qRound(geometry.top());
            height = qRound(geometry.height());
        }
    }
    // Four pixels below the line: a row at 40 with height 16 puts the note 60 pixels below the
    // viewport's top.
    const QPoint noteTop = viewport()->mapToGlobal(QPoint(0, row + height + 4));
    const int left = mapToGlobal(QPoint(2, 0)).x();
    // Created last, because SelectLine() above closes whatever note is open.
    myErrWindow = new ErrorWindow(message, noteTop.y(), left, window(), this);
}

void SelectAllArea::KillMyError()
{
    if (myErrWindow)
        myErrWindow->close();
}

bool SelectAllArea::_EditSelectAll_Action()
{
    // The owner's handler comes first; if it returns true, the area does not select its text.
    if (!onSelectAll || !onSelectAll())
        SelectAllText();
    return false;
}

bool SelectAllArea::_FindMenuItem_Action()
{
    if (findWindowOpener())
        findWindowOpener()();
    // Set after the opener has run, so this area is the target even if the focus moved meanwhile.
    focusTarget() = this;
    return false;
}

void SelectAllArea::Event_EnableMenuItems()
{
    // Select All and the edit commands need the focus; Find below is enabled without it.
    if (HasFocus) {
        enableItem(MenuItemNames::EditSelectAll);
        TextEditCommands::enable(*this);
    }
    enableItem(MenuItemNames::FindMenuItem);
}

SelectAllArea* SelectAllArea::findFocus()
{
    return focusTarget();
}

void SelectAllArea::setFindWindowOpener(std::function<void()> open)
{
    findWindowOpener() = std::move(open);
}

void SelectAllArea::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // A menu that closes gives the focus back; the area never lost it.
    if (event->reason() == Qt::PopupFocusReason && HasFocus)
        return;
    HasFocus = true;
    focusTarget() = this;
    emit GotFocus();
}

void SelectAllArea::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // An open menu takes the keys for a while; its commands still reach this area.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // The focus that leaves with its window comes back with it: a window in
    // front closes the note by the note's own rule.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        KillMyError();
    // Cleared before the menus are refreshed, because Event_EnableMenuItems() reads it.
    HasFocus = false;
    MenuHandlers::EnableMenuItems();
    emit LostFocus();
}

// Another program's clipboard or drag is told by its formats alone: what
// they hold is read when pasted or dropped.
bool SelectAllArea::canInsertFromMimeData(const QMimeData* source) const
{
    if (ClipboardFormats::waitsOnOwner(*source))
        return ClipboardFormats::mayOffer(*source, PastedText::formats(false));
    if (OtherProgramDrag::holds(*source))
        return OtherProgramDrag::offersAny(*source, PastedText::formats(false));
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void SelectAllArea::insertFromMimeData(const QMimeData* source)
{
    // During a drop the data has already been read, so the source is not read a second time. A
    // paste is read here, and a null result inserts nothing.
    if (dropped_)
        QPlainTextEdit::insertFromMimeData(dropped_.get());
    else if (const std::unique_ptr<QMimeData> taken = PastedText::taken(source, false))
        QPlainTextEdit::insertFromMimeData(taken.get());
}

void SelectAllArea::dropEvent(QDropEvent* event)
{
    if (!isReadOnly() && event->mimeData() && canInsertFromMimeData(event->mimeData())) {
        dropped_ = TextDrop::read(*event, *this, false);
        // Nothing usable was dropped, so Qt's handling is skipped altogether.
        if (!dropped_)
            return;
    }
    // Qt places the caret and calls insertFromMimeData(), which picks up dropped_. It must be
    // cleared afterwards, or the next paste would insert the dropped text again.
    QPlainTextEdit::dropEvent(event);
    dropped_.reset();
}

void SelectAllArea::keyPressEvent(QKeyEvent* event)
{
    if (SelectAllKey::handle(this, event, [this] { return _EditSelectAll_Action(); }))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void SelectAllArea::wheelEvent(QWheelEvent* event)
{
    // Scrolling moves the line away from under its note.
    KillMyError();
    QPlainTextEdit::wheelEvent(event);
}

void SelectAllArea::Event_SelChange()
{
    // Qt reports caret moves and selection changes apart; the owner hears one change.
    if (selectingLine_)
        return;
    const int start = SelStart();
    const int length = SelLength();
    // Dragging from position 3 to 7 raises both signals; the second finds start 3 and length 4
    // already stored and ends here.
    if (start == lastSelStart_ && length == lastSelLength_)
        return;
    // Stored before the signal goes out, so a handler that changes the selection again is compared
    // with the new values.
    lastSelStart_ = start;
    lastSelLength_ = length;
    KillMyError();
    emit SelChange();
}

void SelectAllArea::Event_TextChange()
{
    KillMyError();
    emit TextChange();
}
