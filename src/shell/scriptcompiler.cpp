#include "shell/scriptcompiler.h"

#include "model/projectwindow.h"
#include "script/editorcompilation.h"
#include "script/projectcompiler.h"

namespace {
ScriptCompiler* installed = nullptr;
}

ScriptCompiler::~ScriptCompiler() = default;

bool ScriptCompiler::CompileScripts(bool keepLineNumbers)
{
    ProjectWindow* window = ProjectWindow::instance();
    const ProjectPtr project = window ? window->project() : nullptr;
    if (!project)
        return false;
    return EditorCompilation::compiler().CompileScripts(*project, EditorCompilation::tables(), keepLineNumbers);
}

ScriptCompiler& ScriptCompiler::current()
{
    static ScriptCompiler editorCompile;
    return installed ? *installed : editorCompile;
}

void ScriptCompiler::install(ScriptCompiler* compiler)
{
    installed = compiler;
}
