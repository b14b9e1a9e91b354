/*
 * Sizes the variables and arrays from the compiled tables and drops their old values. The budget
 * can go back to zero because no charged value survives.
 */
#include "script/tables/scriptvariables.h"

#include "script/tables/compiledtables.h"

void ScriptVariables::Reset(const CompiledTables& tables)
{
    NumberVariables.assign(tables.NumberVariableCount(), 0.0);
    StringVariables.assign(tables.StringVariableCount(), QByteArray());
    // Fresh arrays: assigning empty ones would keep their allocations.
    NumberArrays = std::vector<QVNumArray>(tables.NumberArrayCount());
    StringArrays = std::vector<QVStrArray>(tables.StringArrayCount());
    Budget.clear();
}
