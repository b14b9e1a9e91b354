#pragma once

// The whole-project compile as the shell starts it: the open project into
// the editor's compiled tables, a direct call into the compiler. Tests
// install a stand-in.
class ScriptCompiler {
public:
    virtual ~ScriptCompiler();

    // Compiles every script of the open project, reporting errors itself;
    // true when all compiled. keepLineNumbers for a run inside the editor.
    virtual bool CompileScripts(bool keepLineNumbers);

    static ScriptCompiler& current();
    // Not owned; nullptr restores the editor's own compile.
    static void install(ScriptCompiler* compiler);
};
