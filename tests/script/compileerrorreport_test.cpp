#include "fakecompileprogress.h"
#include "fakecompileviews.h"
#include "support/scripteddialogs.h"
#include "script/compileerrorlist.h"
#include "script/compileerrorreport.h"
#include "script/compileerrorrows.h"

#include <gtest/gtest.h>

namespace {

const ScriptLocation Button = ScriptLocation::CardButton(2, 3);
const ScriptLocation Header = ScriptLocation::Method(1, "Jump", ScriptLocation::Kind::MethodParameters);

class CompileErrorReportTest : public ::testing::Test
{
protected:
    CompileErrorList errors;
    CompileErrorRows rows;
    CompileErrorReport report{errors, rows};
    FakeCompileProgress progress;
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

TEST_F(CompileErrorReportTest, CollectedErrorsShowNothingUntilTheEnd)
{
    FakeCompileViews views;
    progress.Show("Compiling", 10);
    report.CompileError(Button, 4, "Syntax error", true, "FOO");
    report.CompileError(Header, 0, "Invalid parameter.", true, {});
    EXPECT_TRUE(progress.open);
    EXPECT_TRUE(views.shown.empty());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].sourceLine, "FOO");

    EXPECT_TRUE(report.ReportCollectedErrors());
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Location"));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Issue"));
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), QStringLiteral("Syntax error\nFOO"));
    EXPECT_EQ(rows.error(1).location, Header);
    EXPECT_EQ(views.listed.size(), 2u);
}

TEST_F(CompileErrorReportTest, AnErrorShownAtOnceClosesTheProgressWindowFirst)
{
    FakeCompileViews views;
    views.onShow = [&] { EXPECT_FALSE(progress.open); };
    progress.Show("Compiling", 10);
    report.CompileError(Button, 4, "Syntax error", false, "FOO");
    EXPECT_EQ(views.shownTexts(), std::vector<std::string>{"Card 2, Button 3, 4: Syntax error"});
    EXPECT_TRUE(errors.empty());
    report.CompileError(Header, 0, "Invalid parameter.", false, {});
    EXPECT_EQ(views.shown.size(), 2u);
}

TEST_F(CompileErrorReportTest, WithoutScriptEditorsErrorsGoToTheMessageBox)
{
    report.CompileError(Button, 4, "Syntax error", false, "FOO");
    report.CompileError(Header, 0, "Invalid parameter.", true, {});
    report.CompileError(Button, 5, "Missing parameters", true, "PLAYSOUND");
    EXPECT_TRUE(report.ReportCollectedErrors());
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              (QStringList{QStringLiteral("Card 2, Button 3, Line 4\nSyntax error"),
                           QStringLiteral("Jump Method Parameters\nInvalid parameter.\n\n"
                                          "Card 2, Button 3, Line 5\nMissing parameters\nPLAYSOUND")}));
}
