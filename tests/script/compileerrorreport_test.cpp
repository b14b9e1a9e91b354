/*
 * Follows a compile error from the report to the table that shows it. CompileErrorReport either
 * adds an error to the CompileErrorList it was given or keeps it as the stop error, depending on
 * the fourth argument of the call. CompileErrorRows then turns the list into rows with a location
 * and an issue.
 */
#include "script/compiler/compileerrorlist.h"
#include "script/compiler/compileerrorreport.h"
#include "script/compiler/compileerrorrows.h"

#include <gtest/gtest.h>

namespace {

const ScriptLocation Button = ScriptLocation::CardButton(2, 3);
const ScriptLocation Header = ScriptLocation::Method(1, "Jump", ScriptLocation::Kind::MethodParameters);

// Google Test makes a new fixture object for each test, so the error list and the rows start empty
// every time.
class CompileErrorReportTest : public ::testing::Test
{
protected:
    CompileErrorList errors;
    CompileErrorRows rows;
};

} // namespace

TEST_F(CompileErrorReportTest, RowTextsFollowTheRowForm)
{
    const struct {
        CompileErrorList::Entry error;
        const char* location;
        const char* issue;
    } cases[] = {
        {{Button, 4, "Syntax error", "   FOO 1  "}, "Card 2, Button 3, Line 4", "Syntax error\nFOO 1"},
        {{Header, 0, "Invalid parameter.", {}}, "Jump Method Parameters", "Invalid parameter."},
        {{Button, 2, "Empty SELECT CASE structure.", {}}, "Card 2, Button 3, Line 2", "Empty SELECT CASE structure."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompileErrorRows::LocationText(c.error), c.location);
        EXPECT_EQ(CompileErrorRows::IssueText(c.error), c.issue);
    }
}

TEST_F(CompileErrorReportTest, CollectedErrorsFillTheRows)
{
    CompileErrorReport report(errors, true);
    EXPECT_TRUE(report.Collecting());
    report.CompileError(Button, 4, "Syntax error", true, "FOO");
    report.CompileError(Header, 0, "Invalid parameter.", true, {});
    EXPECT_FALSE(report.StopError());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].sourceLine, "FOO");

    // The rows are filled from the list by this call, after the errors have been reported.
    rows.setErrors(errors);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Location"));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Issue"));
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), QStringLiteral("Syntax error\nFOO"));
    EXPECT_EQ(rows.error(1).location, Header);
}

TEST_F(CompileErrorReportTest, TheFirstErrorNotCollectedStopsTheCompile)
{
    CompileErrorReport report(errors, true);
    report.CompileError(Button, 4, "Syntax error", false, "FOO");
    // The second error does not replace the first, and neither reaches the list, although the
    // report was made with true as in the test above.
    report.CompileError(Header, 0, "Invalid parameter.", false, {});
    ASSERT_TRUE(report.StopError());
    EXPECT_EQ(report.StopError()->location, Button);
    EXPECT_EQ(report.StopError()->line, 4);
    EXPECT_EQ(report.StopError()->explanation, "Syntax error");
    EXPECT_TRUE(errors.empty());
}
