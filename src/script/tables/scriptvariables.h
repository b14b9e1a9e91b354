#pragma once

#include "script/tables/qvnumarray.h"
#include "script/tables/qvstrarray.h"
#include "script/tables/scriptvaluebudget.h"

#include <QByteArray>
#include <vector>

class CompiledTables;

// The values of a game's global variables and arrays during one run: one
// entry for each name that the compiled tables know, indexed as they are.
// A new run starts from Reset: variables 0 or empty, arrays without elements,
// nothing charged to the budget (whose limit stays).
class ScriptVariables
{
public:
    ScriptVariables() = default;
    explicit ScriptVariables(const CompiledTables& tables) { Reset(tables); }

    void Reset(const CompiledTables& tables);

    std::vector<double> NumberVariables;
    std::vector<QByteArray> StringVariables;
    std::vector<QVNumArray> NumberArrays;
    std::vector<QVStrArray> StringArrays;
    ScriptValueBudget Budget;
};
