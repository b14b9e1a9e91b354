/*
 * Tests the script editing area in two parts. The first uses areas of their own for text, line
 * selection, menu commands and the focus that Find remembers. The second uses ErrorNoteTest, which
 * puts an area in a shown window: ShowError opens a note under a line and keeps it in myErrWindow,
 * and the tests check where it stands and what closes it. It closes through events in the area,
 * through KillMyError, or through its timer when the editor has changed.
 */
#include "framework/controls/selectallarea.h"

#include "framework/windows/errorwindow.h"
#include "framework/graphics/fontmapper.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// Text() and setText use this as the line end, while the underlying document's plain text has a
// line feed there.
constexpr QChar cr(13);

// Delivers the event straight to the widget, so the result does not depend on the desktop giving
// the test window real focus.
void sendFocus(QWidget& widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&widget, &event);
}

// No line end follows the last line, so the area gets exactly count lines.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(cr);
}

// A document window holding a script area named as the script editors name theirs.
class ScriptWindow : public Window {
public:
    ScriptWindow() : Window(FrameKind::Document)
    {
        // The window is the area's parent and deletes it.
        area = new SelectAllArea(this);
        area->setObjectName(QStringLiteral("ScriptField"));
        area->setGeometry(10, 20, 300, 200);
        resize(320, 240);
        move(100, 100);
        show();
    }
    SelectAllArea* area;
};

// Each test gets a new window with sixty lines, too many for the area's height, so that lines
// further down have to be scrolled to. Deleting the window takes the area with it.
class ErrorNoteTest : public ::testing::Test {
protected:
    ErrorNoteTest()
    {
        window = new ScriptWindow;
        area = window->area;
        area->setText(numberedLines(60));
    }
    ~ErrorNoteTest() override { delete window; }

    // The bottom of line n on the screen.
    int lineBottom(int line) const
    {
        // Lines count from 1 and the document's blocks from 0.
        QTextCursor cursor(area->document()->findBlockByNumber(line - 1));
        const QRect rect = area->cursorRect(cursor);
        // QRect::bottom is the last row of pixels inside, so one more gives the edge below the
        // line.
        return area->viewport()->mapToGlobal(QPoint(0, rect.bottom() + 1)).y();
    }

    ScriptWindow* window;
    SelectAllArea* area;
};
}

TEST(SelectAllArea, TextKeepsCarriageReturnsAtItsEdges)
{
    SelectAllArea area;
    const QString text = QStringLiteral("first") + cr + QStringLiteral("second") + cr + cr + QStringLiteral("fourth");
    area.setText(text);
    EXPECT_EQ(area.Text(), text);
    // The empty third line counts too: three line ends make four lines.
    EXPECT_EQ(area.LineCount(), 4);
    EXPECT_EQ(area.toPlainText().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(area.lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(SelectAllArea, SelectLineSelectsTheLineWithItsLineEndAndRaisesSelChange)
{
    const struct {
        int line;
        int start;
        int length;
        const char* selectedLines;
    } cases[] = {
        {1, 0, 6, "Line 1 of 3"},  // "first" and its line end
        {2, 6, 7, "Line 2 of 3"},  // "second" and its line end
        {3, 13, 5, "Line 3 of 3"}, // the last line has no line end
    };
    for (const auto& c : cases) {
        SelectAllArea area;
        area.setText(QStringLiteral("first") + cr + QStringLiteral("second") + cr + QStringLiteral("third"));
        // The spy is made after the text is set, so it counts just the signals that SelectLine
        // causes.
        QSignalSpy changes(&area, &SelectAllArea::SelChange);
        area.SelectLine(c.line);
        EXPECT_EQ(area.SelStart(), c.start) << c.line;
        EXPECT_EQ(area.SelLength(), c.length) << c.line;
        EXPECT_EQ(area.SelectedLines(), QString::fromLatin1(c.selectedLines)) << c.line;
        EXPECT_EQ(changes.count(), 1) << c.line;
    }
}

TEST(SelectAllArea, SelectLineScrollsTheLineToTheTop)
{
    SelectAllArea area;
    area.resize(200, 100);
    area.setText(numberedLines(80));
    area.show();
    area.SelectLine(30);
    EXPECT_EQ(area.ScrollPosition(), 29);
    EXPECT_EQ(area.cursorForPosition(QPoint(2, 2)).blockNumber(), 29);
}

TEST(SelectAllArea, SelectAllAndFindPassTheCommandOn)
{
    SelectAllArea area;
    area.setText(QStringLiteral("hello") + cr + QStringLiteral("world"));
    area.setSelection(2, 0);
    // False is the answer that passes the command on, here and for Find, even though the area has
    // acted on it.
    EXPECT_FALSE(area._EditSelectAll_Action());
    // Five letters, one line end and five letters.
    EXPECT_EQ(area.SelLength(), 11);

    // An owner that handles Select All itself keeps the selection.
    area.setSelection(2, 0);
    area.onSelectAll = [] { return true; };
    EXPECT_FALSE(area._EditSelectAll_Action());
    EXPECT_EQ(area.SelLength(), 0);

    int opened = 0;
    SelectAllArea::setFindWindowOpener([&] { ++opened; });
    SelectAllArea other;
    // Another area takes the focus first, so the later check shows that the Find command itself
    // makes its own area the target.
    sendFocus(other, QEvent::FocusIn);
    EXPECT_EQ(SelectAllArea::findFocus(), &other);
    EXPECT_FALSE(area._FindMenuItem_Action());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(SelectAllArea::findFocus(), &area);
    // The opener is shared by all areas and refers to the local counter, so it must be removed
    // before this test ends.
    SelectAllArea::setFindWindowOpener(nullptr);
}

TEST(SelectAllArea, EnablesSelectAllWhileFocusedAndFindAlways)
{
    MenuBar bar;
    auto item = [](const char* name, const char* text) {
        auto* made = new MenuItem;
        made->setName(QString::fromLatin1(name));
        made->setText(QString::fromLatin1(text));
        // Items start disabled, so an enabled one shows that the area enabled it.
        made->setEnabled(false);
        return made;
    };
    MenuItem* edit = item("EditMenu", "Edit");
    MenuItem* selectAll = item("EditSelectAll", "Select All");
    MenuItem* find = item("FindMenuItem", "Find");
    edit->Append(selectAll);
    edit->Append(find);
    bar.Append(edit);
    SelectAllArea area;
    // The area has not had the focus yet, so Select All stays disabled while Find is already
    // enabled.
    area.Event_EnableMenuItems();
    EXPECT_FALSE(selectAll->Enabled());
    EXPECT_TRUE(find->Enabled());
    sendFocus(area, QEvent::FocusIn);
    area.Event_EnableMenuItems();
    EXPECT_TRUE(selectAll->Enabled());
}

TEST_F(ErrorNoteTest, StandsFourPixelsBelowItsLineAndTwoRightOfTheArea)
{
    const QString message = QStringLiteral("Unknown command: GOTOCRAD");
    for (int line : {1, 5, 58}) {
        area->ShowError(line, message);
        ErrorWindow* note = area->myErrWindow;
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->geometry().top(), lineBottom(line) + 4) << line;
        EXPECT_EQ(note->geometry().left(), area->mapToGlobal(QPoint(0, 0)).x() + 2);
        EXPECT_EQ(note->height(), 20);
        // The width follows the message: its advance in the note's font and 24 pixels more.
        EXPECT_EQ(note->width(), QFontMetrics(FontMapper::font(QStringLiteral("System"), 11)).horizontalAdvance(message) + 24);
        EXPECT_EQ(note->StaticText1->text(), message);
        EXPECT_EQ(area->SelStart(), area->document()->findBlockByNumber(line - 1).position());
    }
}

TEST_F(ErrorNoteTest, ANewNoteClosesThePreviousOne)
{
    area->ShowError(3, QStringLiteral("first"));
    QPointer<ErrorWindow> first = area->myErrWindow;
    area->ShowError(3, QStringLiteral("second"));
    // A closed note may be deleted already or just hidden, and the QPointer turns null in the
    // first case. Both count as closed.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    ASSERT_NE(area->myErrWindow, nullptr);
    EXPECT_TRUE(area->myErrWindow->isVisible());
    // Closing twice does nothing more.
    area->KillMyError();
    area->KillMyError();
    // Objects given to deleteLater go when an event loop runs, and none runs here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->myErrWindow.isNull());
}

TEST_F(ErrorNoteTest, ClosesWhenTheAuthorTouchesTheArea)
{
    const struct {
        const char* event;
        std::function<void(SelectAllArea&)> touch;
    } cases[] = {
        {"typing", [](SelectAllArea& a) { a.insertPlainText(QStringLiteral("x")); }},
        {"selection change", [](SelectAllArea& a) { a.setSelection(0, 0); }},
        {"wheel", [](SelectAllArea& a) {
             // An angle of -120 is one notch towards the user. The event goes to the viewport,
             // where a scroll area receives its wheel events.
             QWheelEvent wheel(QPointF(5, 5), a.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(a.viewport(), &wheel);
         }},
        {"focus loss", [](SelectAllArea& a) { sendFocus(a, QEvent::FocusOut); }},
    };
    for (const auto& c : cases) {
        // Every case needs a new note, because the one before has been closed.
        area->ShowError(4, QStringLiteral("Syntax error"));
        QPointer<ErrorWindow> note = area->myErrWindow;
        ASSERT_TRUE(note && note->isVisible()) << c.event;
        c.touch(*area);
        EXPECT_TRUE(note.isNull() || !note->isVisible()) << c.event;
    }
}

TEST_F(ErrorNoteTest, ItsTimerClosesItWhenTheEditorMovesResizesScrollsOrIsCovered)
{
    // The first and last cases must leave the note open, so a timer that closed it every time
    // would fail.
    const struct {
        const char* change;
        std::function<void(ScriptWindow&, std::vector<std::unique_ptr<Window>>&)> apply;
        bool closes;
    } cases[] = {
        {"nothing", [](ScriptWindow&, auto&) {}, false},
        {"moved one pixel", [](ScriptWindow& w, auto&) { w.move(w.pos() + QPoint(1, 0)); }, true},
        {"one pixel wider", [](ScriptWindow& w, auto&) { w.resize(w.width() + 1, w.height()); }, true},
        {"scrolled one line", [](ScriptWindow& w, auto&) { w.area->setScrollPosition(w.area->ScrollPosition() + 1); }, true},
        {"a document window in front", [](ScriptWindow&, auto& others) {
             // The window is kept in others so that it still stands in front when the timer's
             // action runs.
             others.push_back(std::make_unique<Window>(Window::FrameKind::Document));
             others.back()->show();
         }, true},
        {"a palette in front", [](ScriptWindow&, auto& others) {
             others.push_back(std::make_unique<Window>(Window::FrameKind::FloatingPalette));
             others.back()->show();
         }, false},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<Window>> others;
        area->ShowError(10, QStringLiteral("Missing END IF"));
        QPointer<ErrorWindow> note = area->myErrWindow;
        ASSERT_TRUE(note) << c.change;
        c.apply(*window, others);
        // Called directly instead of waiting for the timer, so the check runs once, right after
        // the change.
        note->Timer1_Action();
        EXPECT_EQ(note.isNull() || !note->isVisible(), c.closes) << c.change;
        area->KillMyError();
        for (auto& other : others)
            other->close();
        others.clear();
        // Puts the editor in front again for the next case. Its move and its new width are not
        // undone: the palette case still expects an open note, so the note has to compare with the
        // state in which it was shown.
        WindowRegistry::bringToFront(window);
    }
}
