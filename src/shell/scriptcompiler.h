#pragma once

// The whole-project compile as the shell starts it. The compiler installs
// its implementation at start-up.
class ScriptCompiler {
public:
    virtual ~ScriptCompiler();

    // Compiles every script of the open project, reporting errors itself;
    // true when all compiled. keepLineNumbers for a run inside the editor.
    virtual bool CompileScripts(bool keepLineNumbers) { return false; }

    static ScriptCompiler& current();
    // Not owned; nullptr restores the stand-in.
    static void install(ScriptCompiler* compiler);
};
