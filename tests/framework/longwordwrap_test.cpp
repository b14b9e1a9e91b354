/*
 * Checks that LongWordWrap switches a text area between breaking at word ends and breaking
 * anywhere, as the summed squares of its long words cross a budget. The checks are templates run
 * for both QTextEdit and QPlainTextEdit. One set edits the text and reads the wrap mode; the other
 * lays the text out and collects the words that were really split across lines.
 */
#include "framework/controls/longwordwrap.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString word(qsizetype length)
{
    return QString(length, QLatin1Char('a'));
}

// A word whose square alone passes the budget.
const QString costlyWord = word(4097);

template <class Area>
void appendText(Area& area, const QString& text)
{
    // Edits through a cursor of its own on the document, so the text changes piecemeal, unlike
    // setPlainText, which replaces all of it.
    QTextCursor cursor(area.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Removes `length` characters at `from`.
template <class Area>
void removeText(Area& area, int from, int length)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Lines break anywhere exactly while the squares of the long words in the
// text add up past the budget, however they came there or went; the text
// stays as it was given.
template <class Area>
void checkWrapModes()
{
    const QString shortWords = word(LongWordWrap::LongWord) + " " + word(LongWordWrap::LongWord);
    QString manyLongWords;
    // 190 words of 300 letters give 190 * 90,000 = 17,100,000, past the budget although each word
    // alone is far below it.
    for (int i = 0; i < 190; ++i)
        manyLongWords += word(300) + "\n";
    const struct {
        const char* name;
        // The edit to make, run after keep() has been called on the area, so the mode has to
        // follow the change.
        std::function<void(Area&)> change;
        QString text;
        bool anywhere;
    } cases[] = {
        {"short words", [&](Area& a) { a.setPlainText(shortWords); }, shortWords, false},
        {"long words within the budget", [](Area& a) { a.setPlainText("x " + word(300) + " y " + word(4000)); },
         "x " + word(300) + " y " + word(4000), false},
        {"a word past the budget", [](Area& a) { a.setPlainText("x " + costlyWord + " y"); },
         "x " + costlyWord + " y", true},
        {"long words past the budget together", [&](Area& a) { a.setPlainText(manyLongWords); }, manyLongWords, true},
        {"a word past the budget printed in two pieces",
         [](Area& a) {
             // The pieces join into one word of 4097 letters. Counted apart they would give
             // 16,000,000 + 9,409 and stay within the budget, so an insertion has to be measured
             // with the word it touches.
             appendText(a, costlyWord.left(4000));
             appendText(a, costlyWord.left(97));
         },
         costlyWord, true},
        {"the costly word removed",
         [](Area& a) {
             a.setPlainText("x\n" + costlyWord);
             removeText(a, 2, int(costlyWord.size()));
         },
         "x\n", false},
        {"a line of two costly ones removed",
         [](Area& a) {
             a.setPlainText("x\n" + word(3000) + "\n" + word(3000));
             // Takes the first long word and its line break. One word of 3000 letters is left,
             // 9,000,000, where the two together made 18,000,000.
             removeText(a, 2, 3001);
         },
         "x\n" + word(3000), false},
        {"the removal undone",
         [](Area& a) {
             a.setPlainText("x\n" + word(3000) + "\n" + word(3000));
             removeText(a, 2, 3001);
             // Undo changes the document without a new setPlainText, and the sum must return to
             // 18,000,000 all the same.
             a.undo();
         },
         "x\n" + word(3000) + "\n" + word(3000), true},
        {"another text removed",
         [](Area& a) {
             a.setPlainText(costlyWord + "\nx");
             // Removes only the line break and the "x" after the costly word, whose share of the
             // sum must survive an edit at its edge.
             removeText(a, int(costlyWord.size()), 2);
         },
         costlyWord, true},
        {"cleared",
         [](Area& a) {
             a.setPlainText(costlyWord);
             a.clear();
             // 4000 letters fit only if clearing also dropped the share of the costly word.
             a.setPlainText(word(4000));
         },
         word(4000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh area for each case, so no sum carries over from the one before.
        Area area;
        LongWordWrap::keep(area);
        c.change(area);
        EXPECT_EQ(area.toPlainText(), c.text);
        EXPECT_EQ(area.wordWrapMode(),
                  c.anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

TEST(LongWordWrap, LinesBreakAnywhereOnlyPastTheBudget)
{
    {
        SCOPED_TRACE("QTextEdit");
        checkWrapModes<QTextEdit>();
    }
    {
        SCOPED_TRACE("QPlainTextEdit");
        checkWrapModes<QPlainTextEdit>();
    }
}

void layOut(QTextEdit& area)
{
    // Asking for the size makes the layout finish the whole document; the value itself is not
    // needed.
    area.document()->documentLayout()->documentSize();
}

void layOut(QPlainTextEdit& area)
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    // The plain text layout lays blocks out on demand, so each is requested here. Otherwise
    // wordsSplit could meet blocks without lines.
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next())
        layout->ensureBlockLayout(block);
}

// The words of the area split across two lines, and how many lines it has.
template <class Area>
QStringList wordsSplit(Area& area, int& lines)
{
    QStringList split;
    lines = 0;
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        lines += layout->lineCount();
        // Starts at the second line, since the first begins with the block and cannot split a
        // word. A word running over three lines is listed twice.
        for (int i = 1; i < layout->lineCount(); ++i) {
            qsizetype start = layout->lineAt(i).textStart();
            qsizetype end = start;
            // With a space on either side of the break, the line ended between words and nothing
            // was split.
            if (start == 0 || text.at(start - 1).isSpace() || text.at(start).isSpace())
                continue;
            // Widens from the break to the whole word. In "ab cdef" broken at 5, start goes back
            // to 3 and end goes on to 7, giving "cdef".
            while (start > 0 && !text.at(start - 1).isSpace())
                --start;
            while (end < text.size() && !text.at(end).isSpace())
                ++end;
            split.append(text.mid(start, end - start));
        }
    }
    return split;
}

// Long words within the budget beside ordinary text: only they break inside.
template <class Area>
void checkOrdinaryWordsWhole()
{
    const QString prose = QStringLiteral("The line runs down to the grotto where a candle burns. ").repeated(12);
    const QString text = prose + word(300) + " " + prose + "\n" + prose + word(4000) + " " + prose;
    Area area;
    LongWordWrap::keep(area);
    // A narrow, shown area gives the layout a real width to wrap to.
    area.resize(300, 200);
    area.show();
    area.setPlainText(text);
    layOut(area);
    int lines = 0;
    const QStringList split = wordsSplit(area, lines);
    // Guards against an empty pass: without real wrapping, the list of split words would be empty
    // and the loop below would check nothing.
    EXPECT_GT(lines, 40);
    for (const QString& word : split)
        EXPECT_GE(word.size(), 300) << word.toStdString();
    EXPECT_EQ(area.toPlainText(), text);
}

TEST(LongWordWrap, OrdinaryWordsBreakOnlyAtTheirEnds)
{
    {
        SCOPED_TRACE("QTextEdit");
        checkOrdinaryWordsWhole<QTextEdit>();
    }
    {
        SCOPED_TRACE("QPlainTextEdit");
        checkOrdinaryWordsWhole<QPlainTextEdit>();
    }
}

} // namespace
