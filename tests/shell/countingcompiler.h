#pragma once

#include "shell/scriptcompiler.h"

// Counts the compiles asked for and answers them with the result set.
class CountingCompiler : public ScriptCompiler {
public:
    CountingCompiler() { ScriptCompiler::install(this); }
    ~CountingCompiler() override { ScriptCompiler::install(nullptr); }
    bool CompileScripts(const ProjectPtr&, bool keepLineNumbers, bool) override
    {
        ++compiles;
        keptLineNumbers = keepLineNumbers;
        return result;
    }
    int compiles = 0;
    bool keptLineNumbers = false;
    bool result = true;
};
