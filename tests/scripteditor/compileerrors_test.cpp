/*
 * Drives the window that lists compile errors, from the error list through its rows to the double
 * click that asks for a script. The fixture fills the rows before a window exists, each test opens
 * the window through the slot, and FakeCompileViews records the requested locations in shown.
 * CmpErrsOpen belongs to the class and outlives the window, so closing has to clear it.
 */
#include "framework/controls/ituneslistbox.h"
#include "script/compiler/compileerrorrows.h"
#include "script/fakecompileviews.h"
#include "scripteditor/compileerrors.h"
#include "support/eventually.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

CompileErrorList::Entry error(ScriptLocation location, int32_t line, const char* message, const char* source)
{
    return {std::move(location), line, message, source};
}

class CompileErrorsTest : public ::testing::Test {
protected:
    CompileErrorsTest()
    {
        // The three errors differ where the text is put together: a source line with blanks around
        // it, an error with neither line nor source, and a method name that itself holds a comma.
        CompileErrorList list;
        list.add(error(ScriptLocation::CardButton(3, 2), 4, "Unknown command.", "   FROB 1  "));
        list.add(error(ScriptLocation::GlobalEvent(20), 0, "Too many ENDs.", ""));
        list.add(error(ScriptLocation::Method(1, "Jump, Method"), 2, "Bad number.", "LETN x = ?"));
        rows.setErrors(list);
    }
    // The QPointer turns null once the window is gone, and deleting null does nothing, so a test
    // may close the window itself.
    ~CompileErrorsTest() override { delete window.data(); }

    // Press, release, the second press that the system reports as a double click, release.
    void doubleClick(const QPoint& at)
    {
        QWidget* viewport = window->Listbox1->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    QPoint rowCentre(int row) const
    {
        // The rectangle is in viewport coordinates, which is what doubleClick sends its events to.
        // The row must exist, as topLevelItem gives null otherwise.
        return window->Listbox1->visualItemRect(window->Listbox1->topLevelItem(row)).center();
    }

    CompileErrorRows rows;
    FakeCompileViews views;
    WindowSlot<CompileErrors> slot;
    QPointer<CompileErrors> window;
};

} // namespace

TEST_F(CompileErrorsTest, ListsOneRowPerErrorWithLocationAndIssue)
{
    window = CompileErrors::ShowErrors(slot, rows, views);
    EXPECT_TRUE(CompileErrors::CmpErrsOpen);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compile Errors"));
    ASSERT_EQ(window->Listbox1->topLevelItemCount(), 3);
    EXPECT_EQ(window->Listbox1->headerItem()->text(0), QStringLiteral("Location"));
    EXPECT_EQ(window->Listbox1->headerItem()->text(1), QStringLiteral("Issue"));
    const struct {
        int row;
        const char* location;
        const char* issue;
    } cases[] = {
        {0, "Card 3, Button 2, Line 4", "Unknown command.\nFROB 1"},
        {1, "Global Paint Event", "Too many ENDs."},
        {2, "Jump, Method Method, Line 2", "Bad number.\nLETN x = ?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window->Listbox1->topLevelItem(c.row)->text(0), QString::fromUtf8(c.location)) << c.row;
        EXPECT_EQ(window->Listbox1->topLevelItem(c.row)->text(1), QString::fromUtf8(c.issue)) << c.row;
        // The height is the same for issues of one line and of two.
        EXPECT_EQ(window->Listbox1->visualItemRect(window->Listbox1->topLevelItem(c.row)).height(), 40) << c.row;
    }

    // A later compile replaces the rows; closing clears the flag.
    CompileErrorList one;
    one.add(error(ScriptLocation::CardEvent(1, 0), 1, "X", ""));
    rows.setErrors(one);
    // The slot gives back the window that is already open, now with the new rows, instead of a
    // second one.
    EXPECT_EQ(CompileErrors::ShowErrors(slot, rows, views), window.data());
    EXPECT_EQ(window->Listbox1->topLevelItemCount(), 1);
    window->close();
    EXPECT_FALSE(CompileErrors::CmpErrsOpen);
}

TEST_F(CompileErrorsTest, DoubleClickOpensTheScriptOfTheRowAndNothingBelowTheRows)
{
    window = CompileErrors::ShowErrors(slot, rows, views);
    // The clicks need a window that is really on screen, with its rows laid out.
    ASSERT_TRUE(exposed(window));
    // Five pixels above the bottom edge, which has to lie below the three rows of 40 pixels for
    // this to hit empty space.
    doubleClick(QPoint(20, window->Listbox1->viewport()->height() - 5));
    EXPECT_TRUE(views.shown.empty());

    // The last row goes first, so shown[0] belongs to row 2 and the order of the requests is
    // checked too.
    doubleClick(rowCentre(2));
    doubleClick(rowCentre(0));
    ASSERT_EQ(views.shown.size(), 2u);
    // The structured location, also where its text reads ambiguously.
    EXPECT_EQ(views.shown[0].location, ScriptLocation::Method(1, "Jump, Method"));
    EXPECT_EQ(views.shown[0].line, 2);
    EXPECT_EQ(views.shown[0].message, "Bad number.");
    EXPECT_EQ(views.shown[1].location, ScriptLocation::CardButton(3, 2));
    EXPECT_EQ(views.shown[1].line, 4);
    // The list stays as it was.
    EXPECT_EQ(window->Listbox1->topLevelItemCount(), 3);
}
