#include "shell/scriptcompiler.h"

#include "script/editorcompilation.h"
#include "script/projectcompiler.h"
#include "shell/cardeditor.h"

namespace {
ScriptCompiler* installed = nullptr;
}

ScriptCompiler::~ScriptCompiler() = default;

bool ScriptCompiler::CompileScripts(bool keepLineNumbers)
{
    const ProjectPtr project = CardEditor::current().project();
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
