#include "script/compiledtables.h"
#include "script/editorcompilation.h"
#include "shellfixture.h"
#include "shell/scriptcompiler.h"

#include <gtest/gtest.h>

namespace {
TEST(ScriptCompilerTest, CompilesTheOpenProjectIntoTheEditorsTables)
{
    FakeCardEditor window;
    ProjectPtr project = smallProject(2);
    project->GlobalScripts[0] = "LET x = 1\rLET y = x + 2";
    project->Cards[2]->Scripts[0] = "LET a$ = \"card two\"";
    window.openProject(project);
    EXPECT_TRUE(ScriptCompiler::current().CompileScripts(false));
    const CompiledTables& tables = EditorCompilation::tables();
    EXPECT_NE(tables.CompiledGlobalScripts()[0], 0u);
    EXPECT_NE(project->Cards[2]->CompiledScripts[0], 0u);
    EXPECT_EQ(tables.StringLiterals().size(), 1u);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty())
        << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char('#')).toStdString();
}

TEST(ScriptCompilerTest, WithoutAProjectNothingCompiles)
{
    EXPECT_FALSE(ScriptCompiler::current().CompileScripts(true));
    FakeCardEditor window;
    EXPECT_FALSE(ScriptCompiler::current().CompileScripts(true));
}
}
