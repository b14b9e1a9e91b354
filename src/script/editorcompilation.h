#pragma once

class CompiledTables;
class ProjectCompiler;

// The compile that the editor runs on the open project: one compiler (with
// the errors of its last compile) and one set of compiled tables for the
// whole program, which the game player and the Compile Errors window read.
class EditorCompilation {
public:
    static ProjectCompiler& compiler();
    static CompiledTables& tables();
};
