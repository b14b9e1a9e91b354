/*
 * Handles the keys of a script: Tab completes the beginning of a line, Return breaks the line and
 * formats the whole script anew, and Backspace first clears a line that holds only indentation.
 * TabCompletion narrows the shared choices to the typed prefix, then beeps, inserts the only match
 * or opens a list. While that list, myCW, is open, the arrow keys, Return and Tab act on it, and
 * other keys or a mouse press close it.
 */
#include "scripteditor/scriptarea.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/core/platform.h"
#include "model/project/projectdocument.h"
#include "script/text/completionlist.h"
#include "script/text/scriptformatter.h"
#include "scripteditor/choiceswindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QTextBlock>

namespace {
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Where the text of the line begins, after its indentation; -1 for a blank line.
int firstNonBlank(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace())
            return i;
    }
    return -1;
}

// The bottom of the main screen's available area.
int screenBottom()
{
    if (Platform::overrides().mainScreenSize)
        return Platform::mainScreenSize().height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect's bottom is the last row inside the area: a top of 0 and a height of 900 give 899, so
    // 1 is added.
    return screen ? screen->availableGeometry().bottom() + 1 : 0;
}
}

ScriptArea::ScriptArea(QWidget* parent) : SelectAllArea(parent)
{
    setTabChangesFocus(false);
    // Connected before any owner's handler: the list closes first.
    connect(this, &SelectAllArea::SelChange, this, &ScriptArea::DestroyMyCW);
}

ScriptArea::~ScriptArea()
{
    DestroyMyCW();
}

// Without a document or project this is a shared empty list, so the reference is valid in that
// case too. Otherwise the list belongs to the project and must not be used after the project has
// gone.
const OneBasedList<QVMethodPtr>& ScriptArea::projectMethods() const
{
    static const OneBasedList<QVMethodPtr> none;
    const ProjectPtr project = document_ ? document_->project() : nullptr;
    return project ? project->Methods : none;
}

void ScriptArea::DestroyMyCW()
{
    if (!myCW)
        return;
    const QPointer<ChoicesWindow> list = myCW;
    // Cleared before closing, so that a call arriving during the close finds nothing left to do.
    myCW = nullptr;
    list->close();
}

// The base widget would use Tab and Shift+Tab (Backtab) to move the focus before keyPressEvent saw
// them, so they are caught here.
bool ScriptArea::event(QEvent* event)
{
    // Tab never moves the focus out of a script.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return SelectAllArea::event(event);
}

void ScriptArea::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    Framework::guard([&] { handled = Event_KeyDown(event); });
    if (handled)
        event->accept();
    else
        SelectAllArea::keyPressEvent(event);
}

// Returns true when the key is used up and false when the base class is to handle it as well. The
// order of the tests matters: an open list gets its keys before the ordinary handling of Return.
bool ScriptArea::Event_KeyDown(QKeyEvent* event)
{
    const int key = event->key();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool ret = key == Qt::Key_Return;
    // A read-only script is never completed, re-indented or trimmed.
    if (isReadOnly()) {
        DestroyMyCW();
        // Tab is swallowed, while other keys still reach the base class, for instance to move or
        // copy.
        return tab;
    }
    if (tab && !myCW) {
        TabCompletion();
        return true;
    }
    if (myCW && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        const int rows = myCW->RowCount();
        const int current = myCW->ListIndex();
        // The highlight wraps round: with three rows, Down on row 2 goes to 0 and Up on row 0 goes
        // to 2.
        int next = 0;
        if (key == Qt::Key_Down)
            next = current + 1 < rows ? current + 1 : 0;
        else
            next = current > 0 ? current - 1 : rows - 1;
        myCW->highlight(next);
        return true;
    }
    if (myCW && (ret || tab)) {
        myCW->Doit();
        return true;
    }
    // Only the indentation is removed here. Returning false lets the base class do its own
    // Backspace, which then joins the emptied line to the one above, all with one key press.
    if (key == Qt::Key_Backspace && SelLength() == 0) {
        DestroyMyCW();
        RemoveIndentationLine();
        return false;
    }
    if (!ret) {
        DestroyMyCW();
        return false;
    }
    ReindentOnReturn();
    return true;
}

void ScriptArea::mousePressEvent(QMouseEvent* event)
{
    DestroyMyCW();
    SelectAllArea::mousePressEvent(event);
}

QTextBlock ScriptArea::caretLine() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (cursor.positionInBlock() == 0 && block.previous().isValid())
        return block.previous();
    return block;
}

// Letter case is ignored, and an empty prefix keeps every choice.
void ScriptArea::NarrowChoices(const QString& prefix)
{
    MyChoices.clear();
    for (const QByteArray& choice : CompletionList::shared().AutocompleteChoices()) {
        const QString word = QString::fromUtf8(choice);
        if (word.size() >= prefix.size() && word.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            MyChoices.append(word);
    }
}

void ScriptArea::TabCompletion()
{
    if (SelLength() > 0)
        return;
    // The caret's own line, also at its very start: a completion never
    // reaches back over a line end.
    const QTextCursor cursor = textCursor();
    const QString text = cursor.block().text();
    // Text after the caret rules out a completion. Past this test, the trimmed line is just what
    // was typed before the caret: "    dra" gives "dra".
    if (!isBlank(text.mid(cursor.positionInBlock())))
        return;
    const QString prefix = text.trimmed();
    // Built here only while the shared list is empty; otherwise it is used as it stands, whatever
    // has changed in the methods since.
    if (CompletionList::shared().AutocompleteChoices().isEmpty())
        CompletionList::shared().GenerateAutoCompleteChoices(projectMethods());
    NarrowChoices(prefix);
    if (MyChoices.isEmpty())
        DialogTools::Beep();
    else if (MyChoices.size() == 1)
        ReplacePrefix(MyChoices.first());
    else
        OpenChoices(prefix);
}

// Replaces from the first typed character up to the caret, so the indentation stays: with "
// dra" the start is column 4. On a line that is blank before the caret, the word is inserted at
// the caret.
void ScriptArea::ReplacePrefix(const QString& word)
{
    QTextCursor cursor = textCursor();
    const int caret = cursor.position();
    const QTextBlock block = cursor.block();
    const int first = firstNonBlank(block.text().left(cursor.positionInBlock()));
    const int start = first < 0 ? caret : block.position() + first;
    cursor.setPosition(start);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    cursor.insertText(word + QLatin1Char(' '));
    setTextCursor(cursor);
}

void ScriptArea::OpenChoices(const QString& prefix)
{
    QWidget* editor = window();
    auto* list = new ChoicesWindow(this);
    myCW = list;
    const QRect frame = editor->geometry();
    list->windh = frame.height();
    list->windw = frame.width();
    list->windt = frame.top();
    list->windl = frame.left();
    list->scrollpos = ScrollPosition();
    list->myEditor = editor;
    list->line = prefix;

    const QFontMetrics listMetrics(list->Listbox1->font());
    int width = 0;
    for (const QString& word : MyChoices) {
        list->AddRow(word);
        // The widest word sets the width, measured in the list's font, with 8 pixels to spare.
        width = std::max(width, listMetrics.horizontalAdvance(word) + 8);
    }

    // Right of the end of the caret's line, 8 pixels below the line's top.
    const QFontMetrics metrics(font());
    const QTextBlock line = caretLine();
    const QPoint area = mapToGlobal(QPoint(0, 0));
    const int left = area.x() + metrics.horizontalAdvance(line.text()) + 10;
    const int top = area.y() + (line.blockNumber() - ScrollPosition()) * metrics.height() + 8;
    const ChoicesWindow::Size size =
        ChoicesWindow::fit(int(MyChoices.size()), top, screenBottom(), list->rowHeight());
    width += size.extraWidth;

    // The frame takes room on both sides, so it is added to the size needed by the rows.
    const int border = 2 * list->Listbox1->frameWidth();
    list->setGeometry(left, top, std::max(width + border, list->minimumWidth()),
                      std::max(size.height + border, list->minimumHeight()));
    // Return can pick the first choice as soon as the list shows.
    list->highlight(0);
    list->show();
}

void ScriptArea::ReindentOnReturn()
{
    DestroyMyCW();
    QTextCursor cursor = textCursor();
    // The caret stood inside the text of a line.
    const bool insideLine = !cursor.hasSelection() && !cursor.atBlockEnd();
    // One edit block makes the line break and the formatting a single step to undo.
    cursor.beginEditBlock();
    cursor.insertText(QStringLiteral("\n"));
    // The line's number is kept, not a position, because formatting can change the indentation and
    // so move every position. This relies on the formatter leaving the lines above in number.
    const int lineAbove = cursor.blockNumber() - 1;

    const QByteArray formatted = ScriptFormatter::FormatScript(Text().toUtf8());
    QString plain = QString::fromUtf8(formatted);
    // The formatted text may end its lines with character 13, which becomes "\n" here.
    plain.replace(QChar(13), QLatin1Char('\n'));
    cursor.select(QTextCursor::Document);
    cursor.insertText(plain);
    cursor.endEditBlock();

    const QTextBlock above = document()->findBlockByNumber(lineAbove);
    const QTextBlock newLine = above.next();
    // A block's length includes its end mark, hence the 1. A new line at 40 with four spaces has
    // length 5, so the caret goes to 44; after a break inside a line it goes to 40.
    const int caret = insideLine ? newLine.position() : newLine.position() + newLine.length() - 1;
    QTextCursor placed(document());
    placed.setPosition(caret);
    setTextCursor(placed);
}

void ScriptArea::RemoveIndentationLine()
{
    const QTextBlock line = caretLine();
    const QString text = line.text();
    // Lines with text keep their indentation, and an empty line has none to remove.
    if (text.isEmpty() || !isBlank(text))
        return;
    QTextCursor cursor(document());
    cursor.setPosition(line.position());
    cursor.setPosition(line.position() + int(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    cursor.removeSelectedText();
    // Leaves the caret at the start of the emptied line, where the base class's Backspace then
    // acts.
    setTextCursor(cursor);
}
