#pragma once

#include "shell/app.h"
#include "shell/scriptcompiler.h"

// Counts the compiles asked for and answers them with the result set; the
// application's compile while it lives.
class CountingCompiler : public ScriptCompiler {
public:
    explicit CountingCompiler(App& app) : app_(app) { app_.setCompiler(this); }
    ~CountingCompiler() override { app_.setCompiler(nullptr); }
    bool CompileScripts(const ProjectPtr&, bool keepLineNumbers, bool) override
    {
        ++compiles;
        keptLineNumbers = keepLineNumbers;
        return result;
    }
    int compiles = 0;
    bool keptLineNumbers = false;
    bool result = true;

private:
    App& app_;
};
