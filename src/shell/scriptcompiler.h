#pragma once

#include "model/project/project.h"
#include "shell/compilestatusbox.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/projectcompiler.h"

class CompileProgress;
class CompileErrorViews;

// The whole-project compile as the shell starts it: the open project into
// the editor's compiled tables, with the author's MultipleErrors preference
// (multipleErrors), a direct call into the compiler that shows what the
// compile found. The application object owns the editor's one; tests hand it
// a stand-in.
class ScriptCompiler {
public:
    virtual ~ScriptCompiler();

    // Compiles every script of the project (none: nothing compiles) and shows
    // its errors; true when all compiled. keepLineNumbers for a run inside
    // the editor; multipleErrors collects every error instead of stopping at
    // the first.
    virtual bool CompileScripts(const ProjectPtr& project, bool keepLineNumbers, bool multipleErrors);

    // The tables of the editor's last compile, which a run in the editor reads.
    const CompiledTables& tables() const { return m_tables; }
    // The compiler, with the errors of the last compile.
    ProjectCompiler& compiler() { return m_compiler; }
    // Where the compile shows its progress (not owned); nullptr restores the
    // progress window.
    void setProgress(CompileProgress* progress) { m_progress = progress ? progress : &m_statusBox; }

    // Shows what a compile found, after its progress window has closed: the
    // error that stopped it at its script; with errors collected, none closes
    // the Compile Errors window, one is shown at its script, several fill the
    // window; then a table over its limit in the plain message box. Beeps
    // when the compile was refused. Returns whether the compile succeeded.
    static bool ShowOutcome(const CompileOutcome& outcome, ProjectCompiler& compiler, CompileErrorViews& views);

private:
    ProjectCompiler m_compiler;
    CompiledTables m_tables;
    CompileStatusBox m_statusBox;
    CompileProgress* m_progress = &m_statusBox;
};
