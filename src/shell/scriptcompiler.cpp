#include "shell/scriptcompiler.h"

namespace {
ScriptCompiler* installed = nullptr;
}

ScriptCompiler::~ScriptCompiler() = default;

ScriptCompiler& ScriptCompiler::current()
{
    static ScriptCompiler standIn;
    return installed ? *installed : standIn;
}

void ScriptCompiler::install(ScriptCompiler* compiler)
{
    installed = compiler;
}
