/*
 * Narrows Qt's rich text editing to what a running game allows its player. Commands that change
 * text, and drops, are checked against the boundary from editableFrom before the base class acts.
 * Text passes out with carriage returns and is held inside with newlines. Qt's cursor and
 * selection signals both lead to Event_SelChange, which compares the range with the last one it
 * saw before telling the owner.
 */
#include "player/game/gametextfield.h"

#include "framework/windows/menuitemnames.h"
#include "framework/controls/textlines.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/controls/selectallkey.h"
#include "framework/controls/texteditcommands.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

GameTextField::GameTextField(QWidget* parent) : StyledTextArea(parent)
{
    // Pasted or dropped text loses its own formatting.
    setAcceptRichText(false);
    MenuHandlers::AddMenuHandler(this, MenuItemNames::EditSelectAll, [this] { return _EditSelectAll_Action(); });
    TextEditCommands::bind(this, [this] { return MayChangeSelection(); });
    MenuHandlers::setEnablingHandler(this, [this] {
        // Without the focus the menu items stay untouched, so this field does not enable commands
        // meant for another control.
        if (!hasFocus())
            return;
        for (MenuBar* bar : MenuBar::all()) {
            if (MenuItem* item = bar->find(MenuItemNames::EditSelectAll))
                item->setEnabled(true);
        }
        TextEditCommands::enable(*this, MayChangeSelection());
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &GameTextField::Event_SelChange);
    connect(this, &QTextEdit::selectionChanged, this, &GameTextField::Event_SelChange);
    connect(this, &QTextEdit::textChanged, this, &GameTextField::TextChange);
}

QString GameTextField::Text() const
{
    return TextLines::WithCarriageReturns(toPlainText());
}

void GameTextField::setText(const QString& text)
{
    setPlainText(TextLines::WithNewlines(text));
}

int GameTextField::SelStart() const
{
    return textCursor().selectionStart();
}

int GameTextField::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void GameTextField::setSelection(int start, int length)
{
    // characterCount includes the closing paragraph separator, so "abc" counts 4 and its last
    // caret position is 3; an empty text gives 0.
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(qBound(0, start, last));
    // A negative length leaves a bare caret. On "abc", start 2 with length 5 selects 2 to 3.
    cursor.setPosition(qBound(0, start + qMax(length, 0), last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int GameTextField::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void GameTextField::setScrollPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

bool GameTextField::isEditCommandKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
           event.matches(QKeySequence::Paste) || event.matches(QKeySequence::SelectAll);
}

bool GameTextField::MayChangeSelection() const
{
    // SelStart is the lower end whichever way the selection was dragged: with a boundary of 10, a
    // selection from 8 to 12 is refused and one from 10 to 12 is allowed.
    return !isReadOnly() && SelStart() >= (editableFrom ? editableFrom() : 0);
}

bool GameTextField::_EditSelectAll_Action()
{
    if (!onSelectAll || !onSelectAll())
        selectAll();
    return false;
}

void GameTextField::keyPressEvent(QKeyEvent* event)
{
    // Tested first, so that a Select All key handled here asks the owner before the base class can
    // select everything.
    if (SelectAllKey::handle(this, event, [this] { return _EditSelectAll_Action(); }))
        return;
    if (isEditCommandKey(*event)) {
        if (event->matches(QKeySequence::Copy) || MayChangeSelection())
            StyledTextArea::keyPressEvent(event);
        // The command stops here: the window never takes it for a key.
        event->accept();
        return;
    }
    // The event is not accepted here, so a key the base class ignores can travel on to the parent.
    if (isReadOnly()) {
        StyledTextArea::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backtab) {
        // Shift+Tab types what Tab types.
        QKeyEvent tab(event->type(), Qt::Key_Tab, event->modifiers() & ~Qt::ShiftModifier, QStringLiteral("\t"),
                      event->isAutoRepeat(), ushort(event->count()));
        StyledTextArea::keyPressEvent(&tab);
    } else {
        StyledTextArea::keyPressEvent(event);
    }
    // In an entry every key ends here: one that edits nothing does nothing,
    // rather than going on to the window's Key Down.
    event->accept();
}

bool GameTextField::landsAt(const QPointF& point) const
{
    return cursorForPosition(point.toPoint()).position() >= (editableFrom ? editableFrom() : 0);
}

void GameTextField::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class may accept the move, so the refusal has to come after it.
    StyledTextArea::dragMoveEvent(event);
    if (!landsAt(event->position()))
        event->ignore();
}

void GameTextField::dropEvent(QDropEvent* event)
{
    if (landsAt(event->position())) {
        StyledTextArea::dropEvent(event);
        return;
    }
    event->ignore();
    // The base class never sees the refused drop; a leave event lets it clear its drop caret.
    QDragLeaveEvent leave;
    StyledTextArea::dragLeaveEvent(&leave);
}

void GameTextField::Event_SelChange()
{
    // Qt reports caret moves and selection changes apart; the owner hears one change.
    const int start = SelStart();
    const int length = SelLength();
    if (start == lastSelStart_ && length == lastSelLength_)
        return;
    // Stored before the signal, so a listener that moves the selection is compared with the
    // current range.
    lastSelStart_ = start;
    lastSelLength_ = length;
    emit SelChange();
}
