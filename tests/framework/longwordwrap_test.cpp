#include "framework/controls/longwordwrap.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString longWord(LongWordWrap::LongWord + 1, QLatin1Char('a'));
const QString word(LongWordWrap::LongWord, QLatin1Char('b'));

template <class Area>
void appendText(Area& area, const QString& text)
{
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

// Lines break anywhere exactly while a word longer than LongWord is in the
// text, however it came there or went; the text stays as it was given.
template <class Area>
void checkWrapModes()
{
    const struct {
        const char* name;
        std::function<void(Area&)> change;
        QString text;
        bool anywhere;
    } cases[] = {
        {"short words", [](Area& a) { a.setPlainText(word + " " + word); }, word + " " + word, false},
        {"a long word", [](Area& a) { a.setPlainText("x " + longWord + " y"); }, "x " + longWord + " y", true},
        {"a long word of two pieces",
         [](Area& a) {
             appendText(a, word.left(200));
             appendText(a, word.left(57));
         },
         word.left(200) + word.left(57), true},
        {"words of a line each",
         [](Area& a) { a.setPlainText(word + "\n" + word + "\t" + word); }, word + "\n" + word + "\t" + word, false},
        {"the long word removed",
         [](Area& a) {
             a.setPlainText("x\n" + longWord);
             removeText(a, 2, int(longWord.size()));
         },
         "x\n", false},
        {"another text removed",
         [](Area& a) {
             a.setPlainText(longWord + "\nx");
             removeText(a, int(longWord.size()), 2);
         },
         longWord, true},
        {"cleared", [](Area& a) {
             a.setPlainText(longWord);
             a.clear();
         },
         "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Area area;
        LongWordWrap::keep(area);
        c.change(area);
        EXPECT_EQ(area.toPlainText(), c.text);
        EXPECT_EQ(area.wordWrapMode(),
                  c.anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

TEST(LongWordWrap, LinesBreakAnywhereWhileTheTextHoldsALongWord)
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

} // namespace
