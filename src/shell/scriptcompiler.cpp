/*
 * Compiles the open project into the editor's tables and turns the outcome into what the author
 * sees. The compiler fills its error list and the tables first; only then does ShowOutcome read
 * the list and pick a view, so the views get the finished errors.
 */
#include "shell/scriptcompiler.h"

#include "framework/dialogs/dialogtools.h"
#include "script/compiler/compileprogress.h"
#include "shell/messageboxerrorviews.h"

ScriptCompiler::~ScriptCompiler() = default;

bool ScriptCompiler::CompileScripts(const ProjectPtr& project, bool keepLineNumbers, bool multipleErrors)
{
    if (!project)
        return false;
    const CompileOptions options{multipleErrors, keepLineNumbers};
    const CompileOutcome outcome = m_compiler.CompileScripts(*project, m_tables, options, *m_progress);
    MessageBoxErrorViews messageBox;
    CompileErrorViews* views = CompileErrorViews::installed();
    // With no views installed, the errors go to message boxes through an object that lives just
    // for this call.
    return ShowOutcome(outcome, m_compiler, views ? *views : messageBox);
}

bool ScriptCompiler::ShowOutcome(const CompileOutcome& outcome, ProjectCompiler& compiler, CompileErrorViews& views)
{
    // A busy outcome leaves before the error list is read, so an open errors window stays as it
    // was.
    if (outcome.busy) {
        DialogTools::Beep();
        return false;
    }
    const CompileErrorList& errors = compiler.Errors();
    if (outcome.stopError) {
        views.ShowBadScript(outcome.stopError->location, outcome.stopError->line, outcome.stopError->explanation);
    } else if (outcome.collected && errors.size() == 1) {
        views.ShowBadScript(errors[0].location, errors[0].line, errors[0].explanation);
    } else if (outcome.collected && !errors.empty()) {
        compiler.Rows().setErrors(errors);
        views.ShowCompileErrors(compiler.Rows());
    } else if (outcome.collected && views.CmpErrsOpen()) {
        views.CloseCompileErrors();
    }
    // Stands outside the chain above, so a table limit is still reported after script errors were
    // shown.
    if (!outcome.tableLimit.isEmpty())
        DialogTools::MsgBox(outcome.tableLimit);
    return outcome.compiled;
}
