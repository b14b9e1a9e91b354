/*
 * Keeps a field numeric along two paths. A typed key is turned into a character code and judged by
 * Event_KeyDown() before the field sees it; text from elsewhere is repaired afterwards in
 * Event_TextChange(), character by character through checkchar(). The flag blocktextchange links
 * the two: the filter sets it for a key that may edit, and the text change that follows uses it up
 * instead of repairing.
 */
#include "framework/controls/numberfield.h"

#include <QKeyEvent>

namespace {
// The key as the character code that the key filter judges.
QString keyCharacter(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Tab:
        return QString(QChar(9));
    default:
        // A key without text, such as Shift alone, gives an empty string, which number mode
        // refuses.
        return event->text().left(1);
    }
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isEditingKey(char16_t c)
{
    return c == 8 || c == 127 || c == 13 || c == 3;
}
}

NumberField::NumberField(QWidget* parent) : SelectAllField(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Event_TextChange(); });
}

bool NumberField::Event_KeyDown(const QString& key)
{
    // Outside number mode the owner's handler alone decides.
    if (!NumberMode)
        return onKeyDown ? onKeyDown(key) : false;
    blocktextchange = false;
    const char16_t c = key.isEmpty() ? 0 : key[0].unicode();
    bool pass = false;
    bool changesText = false;
    if (isDigit(c) || isEditingKey(c)) {
        pass = true;
        changesText = true;
    } else if (c >= 28 && c <= 32) {
        pass = true;
    } else if (c == 9) {
        // Tab goes on to the field without the owner's handler being asked.
        return false;
    } else if (c == u'.') {
        // Judged against the whole text, so a second point is refused even when the selection
        // about to be replaced holds the first.
        pass = changesText = !IntegersOnly && !text().contains(u'.');
    } else if (c == u'+' || c == u'-') {
        // A sign needs the caret, or the start of the selection, at the very beginning.
        pass = changesText = PlusMinusAllowed && SelStart() == 0;
    }
    if (!pass)
        return true;
    // The owner's handler sees only keys that passed the filter, and may still refuse them.
    blocktextchange = changesText;
    return onKeyDown ? onKeyDown(key) : false;
}

bool NumberField::checkchar(QChar character, int position) const
{
    const char16_t c = character.unicode();
    if (isDigit(c) || isEditingKey(c) || (c >= 28 && c <= 32))
        return false;
    if (c == u'+' || c == u'-')
        return !(PlusMinusAllowed && position == 1);
    // Looks only at what comes before: in "1.2.3" the first point stays and the one at position 4
    // goes, leaving "1.23".
    if (c == u'.')
        return IntegersOnly || text().left(position - 1).contains(u'.');
    return true;
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    // Command keys belong to the menus and Escape to the window's cancel button.
    if ((event->modifiers() & Qt::ControlModifier) || event->key() == Qt::Key_Escape) {
        SelectAllField::keyPressEvent(event);
        return;
    }
    if (Event_KeyDown(keyCharacter(event)))
        event->accept();
    else
        SelectAllField::keyPressEvent(event);
    // A key that changed nothing (return, backspace at the start, a refused
    // key) must not spare the next paste from the repair.
    blocktextchange = false;
}

void NumberField::Event_TextChange()
{
    emit TextChange();
    if (!NumberMode)
        return;
    if (blocktextchange) {
        blocktextchange = false;
        return;
    }
    const QString current = text();
    QString repaired;
    repaired.reserve(current.size());
    int cursor = cursorPosition();
    const int oldCursor = cursor;
    for (qsizetype i = 0; i < current.size(); ++i) {
        // Each dropped character left of the cursor moves it back by one: "12a4" with the cursor
        // at 3 becomes "124" with the cursor at 2.
        if (checkchar(current[i], int(i + 1))) {
            if (i < oldCursor)
                --cursor;
        } else {
            repaired += current[i];
        }
    }
    if (repaired == current)
        return;
    // This raises textChanged again; the nested call finds nothing left to drop and stops at the
    // comparison above. The cursor is set afterwards because setText() moves it to the end.
    setText(repaired);
    setCursorPosition(cursor);
}
