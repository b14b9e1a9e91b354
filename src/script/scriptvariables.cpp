/*
 * Sizes the variables and arrays by the compiled tables' counts, replacing old contents with zeros
 * and empty values.
 */
#include "script/scriptvariables.h"

#include "script/compiledtables.h"

void ScriptVariables::Reset(const CompiledTables& tables)
{
    NumberVariables.assign(tables.NumberVariableCount(), 0.0);
    StringVariables.assign(tables.StringVariableCount(), QByteArray());
    NumberArrays.assign(tables.NumberArrayCount(), QVNumArray());
    StringArrays.assign(tables.StringArrayCount(), QVStrArray());
    Budget.clear();
}
