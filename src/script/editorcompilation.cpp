/*
 * Holds both shared objects as function-local statics, each constructed on the first call for it.
 */
#include "script/editorcompilation.h"

#include "script/compiledtables.h"
#include "script/projectcompiler.h"

ProjectCompiler& EditorCompilation::compiler()
{
    static ProjectCompiler compiler;
    return compiler;
}

CompiledTables& EditorCompilation::tables()
{
    static CompiledTables tables;
    return tables;
}
