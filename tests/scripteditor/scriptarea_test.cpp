/*
 * Drives a ScriptArea with key presses and clicks, and checks its text, its caret and the
 * completion list it opens. Each test gets a new window with one focused editor; type() sets the
 * text and caret, press() sends a key to the editor even while the list is open, and rows() reads
 * the list, which is reached through myCW. The word list is shared by the whole process, so the
 * fixture generates it again before and after each test. A closed list window may be destroyed a
 * little later than myCW is cleared, which is why some tests wait with eventually.
 */
#include "framework/windows/window.h"
#include "model/project/projectdocument.h"
#include "script/text/completionlist.h"
#include "scripteditor/choiceswindow.h"
#include "scripteditor/scriptarea.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QTextBlock>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The line separator of scripts. It counts as one character in caret positions.
const QString cr = QStringLiteral("\r");

class ScriptAreaTest : public ::testing::Test {
protected:
    ScriptAreaTest()
    {
        // Starts from the built-in words alone, whatever an earlier test left in the shared list.
        CompletionList::shared().GenerateAutoCompleteChoices({});
        holder = new Window(Window::FrameKind::Document);
        holder->resize(400, 300);
        // The window is the editor's parent and deletes it, so the destructor deletes only the
        // window.
        field = new ScriptArea(holder);
        field->setObjectName(QStringLiteral("ScriptField"));
        field->setGeometry(10, 10, 380, 280);
        holder->show();
        // A widget has the keyboard focus only in the active window, so the window is shown and
        // activated before the focus is set.
        QApplication::setActiveWindow(holder);
        field->setFocus();
    }
    ~ScriptAreaTest() override
    {
        delete holder;
        // Removes the methods a test may have brought into the shared list.
        CompletionList::shared().GenerateAutoCompleteChoices({});
    }

    // The selection is set last, because replacing the text resets the caret. A length of 0 places
    // just the caret.
    void type(const QString& text, int caret, int length = 0)
    {
        field->setText(text);
        field->setSelection(caret, length);
    }
    void press(Qt::Key key) { QTest::keyClick(field, key); }
    QStringList rows() const
    {
        QStringList words;
        // No rows when the list is closed, so a comparison then fails without touching a missing
        // window.
        for (int i = 0; field->myCW && i < field->myCW->RowCount(); ++i)
            words << field->myCW->Listbox1->item(i)->text();
        return words;
    }

    Window* holder = nullptr;
    ScriptArea* field = nullptr;
};

// Caret positions count characters from the start of the whole text, not of the line.
struct TabCase {
    const char* text;
    int caret;
    const char* expected;
    int expectedCaret;
    int beeps;
};

TEST_F(ScriptAreaTest, TabCompletesTheOneCandidateOrBeeps)
{
    // In the second case the prefix starts at 8, after "IF x", the separator and three blanks.
    // "GOTOCARD " is 9 characters long, which puts the caret at 17, and the line's indentation
    // stays.
    const TabCase cases[] = {
        {"gotoc", 5, "GOTOCARD ", 9, 0},
        {"IF x\r   gotoc", 13, "IF x\r   GOTOCARD ", 17, 0},
        {"got  ", 5, "got  ", 5, 0},  // two candidates: a list, nothing typed
        {"BEEP ", 5, "BEEP ", 5, 0},
        {"GOTOCARD", 4, "GOTOCARD", 4, 0},  // text after the caret
        {"xyz", 3, "xyz", 3, 1},
        {"GOTOCARD 5", 10, "GOTOCARD 5", 10, 1},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The case with two candidates leaves its list open, and a Tab pressed then would take a
        // row instead of completing the next text. The reset sets the beeps back to zero.
        field->DestroyMyCW();
        ScriptedDialogs::instance().reset();
        type(QString::fromUtf8(c.text), c.caret);
        press(Qt::Key_Tab);
        EXPECT_EQ(field->Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(field->SelStart(), c.expectedCaret);
        EXPECT_EQ(field->SelLength(), 0);
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), c.beeps);
        EXPECT_TRUE(field->hasFocus());
    }
}

TEST_F(ScriptAreaTest, AReadOnlyScriptIsNeverCompletedReindentedOrTrimmed)
{
    // The caret stands at the end of an indented, otherwise empty line, where in a writable script
    // Tab would open the list, Return would reindent and Backspace would remove the indentation.
    type(QStringLiteral("gotoc\r   "), 9);
    field->setReadOnly(true);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backspace}) {
        press(key);
        EXPECT_EQ(field->Text(), QStringLiteral("gotoc\r   "));
        EXPECT_FALSE(field->myCW);
        EXPECT_TRUE(field->hasFocus());
    }
}

TEST_F(ScriptAreaTest, TheListOpensRightOfTheCaretLineInTheScriptsFont)
{
    QFont script(QStringLiteral("DejaVu Sans Mono"));
    script.setPixelSize(16);
    field->setFont(script);
    // Position 16 is the end of the second line: 9 characters, the separator, then 6 more.
    type(QStringLiteral("LET a = 1") + cr + QStringLiteral("   end") + cr + QStringLiteral("BEEP"), 16);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    const ChoicesWindow* list = field->myCW;
    // Block numbers start at 0, so this is the second line, the one with the caret.
    QTextCursor lineEnd(field->document()->findBlockByNumber(1));
    lineEnd.movePosition(QTextCursor::EndOfBlock);
    const QRect end = field->cursorRect(lineEnd);
    // The list is a window of its own, so the caret's place has to be converted to screen
    // coordinates before the two can be compared.
    const QPoint endOnScreen = field->viewport()->mapToGlobal(end.topLeft());
    EXPECT_GT(list->geometry().left(), endOnScreen.x());
    EXPECT_LE(list->geometry().left(), endOnScreen.x() + 10);
    // 8 pixels below the top of the line (give or take the area's frame and margin).
    EXPECT_GE(list->geometry().top(), endOnScreen.y() + 8 - 6);
    EXPECT_LE(list->geometry().top(), endOnScreen.y() + 8);
    EXPECT_EQ(list->Listbox1->font(), script);
    // Four rows, each as tall as the font needs.
    EXPECT_GE(list->rowHeight(), QFontMetrics(script).height());
    EXPECT_GE(list->height(), 4 * list->rowHeight());
    EXPECT_TRUE(list->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The editor keeps the focus while the list is open, which is how the keys that walk the list
    // reach it.
    EXPECT_TRUE(field->hasFocus());
}

// The same text completes when the caret stands behind it without a selection.
TEST_F(ScriptAreaTest, TabWithASelectionDoesNothing)
{
    type(QStringLiteral("gotoc"), 0, 5);
    press(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), QStringLiteral("gotoc"));
    EXPECT_EQ(field->SelLength(), 5);
    EXPECT_FALSE(field->myCW);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ScriptAreaTest, SeveralCandidatesOpenAListThatTheArrowsWalkAndReturnTakes)
{
    type(QStringLiteral("   end"), 6);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    EXPECT_EQ(rows(), (QStringList{"END COMMENTS", "END IF", "END SELECT", "END TIMER"}));
    EXPECT_EQ(field->myCW->ListIndex(), 0);
    EXPECT_EQ(field->Text(), QStringLiteral("   end"));  // opening inserts nothing

    // The walk wraps at both ends: Down from row 3 leads to 0, and Up from 0 leads back to 3. It
    // ends on row 2, END SELECT.
    const std::pair<Qt::Key, int> walk[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 0}, {Qt::Key_Up, 3}, {Qt::Key_Up, 2},
    };
    for (const auto& [key, row] : walk) {
        press(key);
        // Checked at each step, since other keys close the list.
        ASSERT_TRUE(field->myCW);
        EXPECT_EQ(field->myCW->ListIndex(), row);
        EXPECT_EQ(field->Text(), QStringLiteral("   end"));
    }
    press(Qt::Key_Return);
    EXPECT_EQ(field->Text(), QStringLiteral("   END SELECT "));
    // Three blanks, the 10 characters of END SELECT and the blank added after the word make 14.
    EXPECT_EQ(field->SelStart(), 14);
    EXPECT_FALSE(field->myCW);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ScriptAreaTest, TakingAWordReplacesThePrefixAndTheBlanksAfterIt)
{
    type(QStringLiteral("got  "), 5);
    press(Qt::Key_Tab);
    ASSERT_EQ(rows(), (QStringList{"GOTOCARD", "GOTOURL"}));
    // With the list open, Tab takes the chosen row as Return does. The three letters and both
    // blanks give way to the word and a single blank.
    press(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), QStringLiteral("GOTOCARD "));
    EXPECT_EQ(field->SelStart(), 9);
}

TEST_F(ScriptAreaTest, AClickOnARowTakesItsWord)
{
    type(QStringLiteral("got"), 3);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    QListWidget* list = field->myCW->Listbox1;
    // A row has no area until the list has been laid out, and a click at the center of an empty
    // rectangle would miss it.
    ASSERT_TRUE(eventually([&] { return !list->visualItemRect(list->item(1)).isEmpty(); }));
    const QRect second = list->visualItemRect(list->item(1));
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(field->Text(), QStringLiteral("GOTOURL "));
    EXPECT_FALSE(field->myCW);
}

TEST_F(ScriptAreaTest, WithNoRowChosenTheListTakesNothing)
{
    type(QStringLiteral("got"), 3);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    field->myCW->Listbox1->clearSelection();
    // Called directly, because the keys would choose a row or close the list.
    field->myCW->Doit();
    EXPECT_EQ(field->Text(), QStringLiteral("got"));
    EXPECT_TRUE(field->myCW);
}

TEST_F(ScriptAreaTest, TabAtTheStartOfALineNeverMergesItWithTheLineAbove)
{
    type(QStringLiteral("gotoc") + cr, 6);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    // An empty prefix matches each word, so this is the number of built-in words and changes when
    // the language gains or loses one.
    EXPECT_EQ(field->myCW->RowCount(), 108);
    press(Qt::Key_Return);
    // The first word goes on the second line. "gotoc" above it is neither used as the prefix nor
    // replaced.
    EXPECT_EQ(field->Text(), QStringLiteral("gotoc") + cr + QStringLiteral("ABOUTWINDOW "));
}

TEST_F(ScriptAreaTest, TheWordListHoldsTheProjectsMethodsThatReturnNothing)
{
    ProjectDocument document;
    auto project = std::make_shared<Project>();
    // Both names match the prefix, so only the return type can keep GotoScore out of the list.
    for (const auto& [name, kind] : {std::pair{"GotoStart", QVMethod::ReturnNone}, {"GotoScore", QVMethod::ReturnNumber}}) {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = kind;
        project->Methods.append(method);
    }
    document.setProject(project);
    field->setDocument(&document);
    CompletionList::shared() = CompletionList();  // empty: the first completion builds it

    type(QStringLiteral("goto"), 4);
    press(Qt::Key_Tab);
    // The order ignores case: C, S, U after the common "goto". Sorted by character codes,
    // GotoStart would come last.
    EXPECT_EQ(rows(), (QStringList{"GOTOCARD", "GotoStart", "GOTOURL"}));
}

TEST_F(ScriptAreaTest, AnyOtherKeyOrAClickClosesTheList)
{
    type(QStringLiteral("got"), 3);
    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    // A guarded pointer turns null when the window is destroyed, which shows that the list is
    // really gone and not merely forgotten by the editor.
    const QPointer<ChoicesWindow> list = field->myCW;
    QTest::keyClicks(field, QStringLiteral("o"));
    EXPECT_FALSE(field->myCW);
    // The key that closes the list is still typed into the script.
    EXPECT_EQ(field->Text(), QStringLiteral("goto"));
    ASSERT_TRUE(eventually([&] { return list.isNull(); }));

    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    press(Qt::Key_Escape);
    EXPECT_FALSE(field->myCW);
    EXPECT_EQ(field->Text(), QStringLiteral("goto"));

    press(Qt::Key_Tab);
    ASSERT_TRUE(field->myCW);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(field->myCW);
    // Up and Down move the caret again.
    type(QStringLiteral("a") + cr + QStringLiteral("b"), 3);
    // From behind "b", Up leads to the end of the first line, position 1. An open list would have
    // used the key to change its row.
    press(Qt::Key_Up);
    EXPECT_EQ(field->SelStart(), 1);
}

TEST_F(ScriptAreaTest, TheListClosesWhenTheEditorMovesOrAnotherDocumentComesInFront)
{
    type(QStringLiteral("got"), 3);
    press(Qt::Key_Tab);
    QPointer<ChoicesWindow> list = field->myCW;
    ASSERT_TRUE(list);
    // One pixel is enough: the list is placed by screen position and would no longer stand beside
    // its line.
    holder->move(holder->pos() + QPoint(1, 0));
    ASSERT_TRUE(eventually([&] { return list.isNull(); }));
    EXPECT_FALSE(field->myCW);

    press(Qt::Key_Tab);
    list = field->myCW;
    ASSERT_TRUE(list);
    auto* palette = new Window(Window::FrameKind::FloatingPalette);
    palette->show();
    // Runs the timer's check now, while the palette is in front, so that the result does not
    // depend on waiting for a tick.
    list->Timer1_Action();
    EXPECT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    delete palette;

    // Unlike the palette, a second document window takes the editor's place in front, and the list
    // must go without a direct call.
    auto* other = new Window(Window::FrameKind::Document);
    other->show();
    ASSERT_TRUE(eventually([&] { return list.isNull(); }));
    EXPECT_FALSE(field->myCW);
    delete other;
}

// The numbers follow from rows 14 pixels high. From 100 to 768 there is room for 668 pixels, which
// is 47 whole rows or 658; from 700 there are 68, which is 4 rows or 56. Four rows fit completely
// and need no extra width. With 8 pixels left not even one row fits, so the height is 0.
TEST_F(ScriptAreaTest, AListTallerThanTheScreenRoomIsCutToWholeRowsWithRoomForTheScrollBar)
{
    struct Case {
        int rows, top, bottom, height, extra;
    } cases[] = {
        {4, 100, 768, 56, 0},
        {108, 100, 768, 658, 16},
        {108, 700, 768, 56, 16},
        {3, 760, 768, 0, 16},
    };
    for (const Case& c : cases) {
        const ChoicesWindow::Size size = ChoicesWindow::fit(c.rows, c.top, c.bottom);
        EXPECT_EQ(size.height, c.height) << c.rows << " rows at " << c.top;
        EXPECT_EQ(size.extraWidth, c.extra) << c.rows << " rows at " << c.top;
    }
}

// Shared by the Return and Backspace tests. A length above 0 selects that many characters from the
// caret position on.
struct ReturnCase {
    const char* text;
    int caret;
    int length;
    const char* expected;
    int expectedCaret;
};

TEST_F(ScriptAreaTest, ReturnReindentsTheWholeScript)
{
    // Reindenting also changes letter case and spacing, so the caret has to be worked out in the
    // new text. In the third case 14 characters, "   BEEP" and a separator make 22, and the new
    // line's indentation brings the caret to 25. In the fourth, END IF closes the block, loses its
    // indentation and leaves the caret at 22, before it. The last case replaces the selected
    // blank, and the caret ends up behind QUIT.
    const ReturnCase cases[] = {
        {"IF x = 1 THEN", 13, 0, "IF x = 1 THEN\r   ", 17},
        {"gotocard 5", 4, 0, "GOTO\rCARD 5", 5},
        {"IF x = 1 THEN\rbeep", 18, 0, "IF x = 1 THEN\r   BEEP\r   ", 25},
        {"IF x = 1 THEN\rbeep end if", 18, 0, "IF x = 1 THEN\r   BEEP\rEND IF", 22},
        {"beep quit", 4, 1, "BEEP\rQUIT", 9},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.text);
        type(QString::fromUtf8(c.text), c.caret, c.length);
        press(Qt::Key_Return);
        EXPECT_EQ(field->Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(field->SelStart(), c.expectedCaret);
        EXPECT_EQ(field->SelLength(), 0);
    }
}

TEST_F(ScriptAreaTest, BackspaceRemovesALineOfIndentationAtOnce)
{
    // With only blanks between the line's start and the caret, the blanks and the separator before
    // them go together: 8 becomes 4. On the first line there is no separator, so just the blanks
    // go. Behind QUIT one character is deleted as usual, and a selection is deleted by itself,
    // leaving the one blank before it.
    const ReturnCase cases[] = {
        {"BEEP\r   ", 8, 0, "BEEP", 4},
        {"BEEP\r", 5, 0, "BEEP", 4},
        {"BEEP\r   QUIT", 12, 0, "BEEP\r   QUI", 11},
        {"   ", 3, 0, "", 0},
        {"BEEP\r   ", 6, 2, "BEEP\r ", 6},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.text);
        type(QString::fromUtf8(c.text), c.caret, c.length);
        press(Qt::Key_Backspace);
        EXPECT_EQ(field->Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(field->SelStart(), c.expectedCaret);
    }
}

} // namespace
