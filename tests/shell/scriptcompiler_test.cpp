/*
 * Checks what a script compile reports and where the report goes: to the script views while a
 * FakeCompileViews exists, or else to the message box that ScriptedDialogs records. The fixture
 * opens a small project in a real editor window, so a test breaks scripts through the shared
 * project pointer and then compiles what the window holds. The collect argument decides between
 * stopping at the first error and gathering them.
 */
#include "../script/fakecompileprogress.h"
#include "../script/fakecompileviews.h"
#include "script/tables/compiledtables.h"
#include "shell/messageboxerrorviews.h"
#include "shellfixture.h"
#include "shell/scriptcompiler.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the compiler goes before the progress object it was
// given a pointer to.
class ScriptCompilerShowTest : public ::testing::Test
{
protected:
    ScriptCompilerShowTest()
    {
        window.openWith(project);
        compiler.setProgress(&progress);
    }
    bool compile(bool collect)
    {
        return compiler.CompileScripts(window.project(), false, collect);
    }

    ShellEditor window;
    ProjectPtr project = smallProject(2);
    FakeCompileProgress progress;
    ScriptCompiler compiler;
};

TEST(ScriptCompilerTest, CompilesTheOpenProjectIntoTheEditorsTables)
{
    ShellEditor window;
    ProjectPtr project = smallProject(2);
    project->GlobalScripts[0] = "LET x = 1\rLET y = x + 2";
    project->Cards[2]->Scripts[0] = "LET a$ = \"card two\"";
    window.openWith(project);
    ScriptCompiler compiler;
    EXPECT_TRUE(compiler.CompileScripts(window.project(), false, false));
    const CompiledTables& tables = compiler.tables();
    EXPECT_NE(tables.CompiledGlobalScripts()[0], 0u);
    EXPECT_NE(project->Cards[2]->CompiledScripts[0], 0u);
    // The quoted text on card 2 is the sole string in these scripts; the numeric assignments add
    // none, so one literal is expected.
    EXPECT_EQ(tables.StringLiterals().size(), 1u);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty())
        << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char('#')).toStdString();
}

TEST(ScriptCompilerTest, WithoutAProjectNothingCompiles)
{
    ScriptCompiler compiler;
    EXPECT_FALSE(compiler.CompileScripts(nullptr, true, false));
    ShellEditor noWindow;
    EXPECT_FALSE(compiler.CompileScripts(noWindow.project(), true, false));
}

TEST_F(ScriptCompilerShowTest, TheErrorThatStopsTheCompileIsShownAtItsScriptAfterTheProgressCloses)
{
    FakeCompileViews views;
    project->Cards[1]->Scripts[0] = "BEEP\rFOO";
    // Card 2 has an error as well, but without collecting the compile stops at card 1, so a single
    // text is expected below.
    project->Cards[2]->Scripts[0] = "FOO";
    // Checked at the moment of showing, because a check after the compile couldn't tell which of
    // the two came first.
    views.onShow = [&] { EXPECT_FALSE(progress.open); };
    EXPECT_FALSE(compile(false));
    EXPECT_EQ(views.shownTexts(),
              std::vector<std::string>{"Card 1, Open Card Event, 2: Syntax error, or unknown command"});
    EXPECT_EQ(progress.closes, 1);
}

TEST_F(ScriptCompilerShowTest, CollectedErrorsFillTheCompileErrorsWindow)
{
    FakeCompileViews views;
    auto method = std::make_shared<QVMethod>();
    method->Name = "Jump";
    method->Parameters = "5";
    project->Methods.append(method);
    project->Cards[1]->Scripts[0] = "BEEP\r  FOO  ";
    EXPECT_FALSE(compile(true));
    EXPECT_TRUE(views.shown.empty());
    EXPECT_TRUE(views.listOpen);
    // Method parameters come before the card scripts. A script row adds the offending line without
    // its surrounding spaces, so "  FOO  " appears as FOO.
    EXPECT_EQ(views.listed, (std::vector<std::string>{
                                "Jump Method Parameters | Invalid parameter.",
                                "Card 1, Open Card Event, Line 2 | Syntax error, or unknown command\nFOO"}));
    EXPECT_EQ(compiler.compiler().Rows().error(1).location, ScriptLocation::CardEvent(1, 0));
}

TEST_F(ScriptCompilerShowTest, OneCollectedErrorIsShownAtItsScript)
{
    FakeCompileViews views;
    views.listOpen = true;
    // A marker row: finding it unchanged afterwards proves that a lone error neither refills nor
    // closes the list, even when errors are collected.
    views.listed = {"old row"};
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QStringLiteral("Save, quickly");
    item->script = "FOO";
    project->GameMenuItems.push_back(item);
    views.onShow = [&] { EXPECT_FALSE(progress.open); };
    EXPECT_FALSE(compile(true));
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(views.shown[0].location, ScriptLocation::GameMenuItem(0, "Save, quickly"));
    EXPECT_EQ(views.shownTexts()[0], "Save, quickly Menu Item, 1: Syntax error, or unknown command");
    EXPECT_TRUE(views.listOpen);
    EXPECT_EQ(views.listed, std::vector<std::string>{"old row"});
}

TEST_F(ScriptCompilerShowTest, ACleanCompileClosesTheListOnlyWhenErrorsAreCollected)
{
    FakeCompileViews views;
    views.listOpen = true;
    EXPECT_TRUE(compile(false));
    EXPECT_TRUE(views.listOpen);
    EXPECT_TRUE(compile(true));
    EXPECT_FALSE(views.listOpen);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(ScriptCompilerShowTest, ACompileInsideAnotherBeeps)
{
    // Starts as true so that the false expected below proves the nested call ran and was refused.
    bool inner = true;
    progress.onValue = [&] {
        // The second progress value arrives while the outer compile is under way, which makes this
        // call a nested one.
        if (progress.values.size() == 2)
            inner = compiler.CompileScripts(window.project(), false, false);
    };
    EXPECT_TRUE(compile(false));
    EXPECT_FALSE(inner);
    EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST(ScriptCompilerOutcome, ATableOverItsLimitGoesToTheMessageBox)
{
    FakeCompileViews views;
    ProjectCompiler compiler;
    CompileOutcome outcome;
    // Even a collected outcome goes to the message box when tableLimit is set; the list stays
    // closed.
    outcome.collected = true;
    outcome.tableLimit = QStringLiteral("Too many string arrays. The project can't compile.");
    EXPECT_FALSE(ScriptCompiler::ShowOutcome(outcome, compiler, views));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Too many string arrays. The project can't compile.")});
    EXPECT_TRUE(views.shown.empty());
    EXPECT_FALSE(views.listOpen);
}

TEST_F(ScriptCompilerShowTest, WithoutScriptEditorsErrorsGoToTheMessageBox)
{
    project->Cards[2]->NumButtons = 3;
    project->Cards[2]->Buttons[3]->Script = "BEEP\rBEEP\rBEEP\rFOO";
    EXPECT_FALSE(compile(false));
    auto method = std::make_shared<QVMethod>();
    method->Name = "Jump";
    method->Parameters = "5";
    project->Methods.append(method);
    project->Cards[2]->Buttons[3]->Script = "BEEP\rBEEP\rBEEP\rBEEP\rPLAYSOUND";
    EXPECT_FALSE(compile(true));
    // Both compiles add to the same record. The first leaves one text; the second joins its two
    // collected errors in one text with a blank line between them.
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              (QStringList{QStringLiteral("Card 2, Button 3, Line 4\nSyntax error, or unknown command"),
                           QStringLiteral("Jump Method Parameters\nInvalid parameter.\n\n"
                                          "Card 2, Button 3, Line 5\nMissing parameters\nPLAYSOUND")}));
}

} // namespace
