#pragma once

#include "script/compiler/usermethods.h"

class CompileErrorReport;
class CompileProgress;
class CompiledTables;
class ExpressionCompiler;

// The headers of the user methods, checked before any script compiles: no
// two methods share a name and a return type, and every parameter is a plain
// number or string variable, whose operand goes into the method's ParamsArr.
class MethodHeaders
{
public:
    // A method record counts its parameters in one byte.
    static constexpr int MaxParameters = 255;

    MethodHeaders(CompiledTables& tables, ExpressionCompiler& expressions, CompileErrorReport& report,
                  CompileProgress& progress);

    // Method by method, the name check, then the parameters. False when the
    // compile must stop at once; errors collected meanwhile fail it later.
    bool CheckHeaders(const UserMethods::List& methods);

private:
    bool CheckParameters(int32_t number, QVMethod& method);

    CompiledTables& m_tables;
    ExpressionCompiler& m_expressions;
    CompileErrorReport& m_report;
    CompileProgress& m_progress;
};
