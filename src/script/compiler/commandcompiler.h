#pragma once

#include "script/compiler/compileresult.h"
#include "script/text/foldednamekey.h"
#include "script/compiler/usermethods.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ExpressionCompiler;
class ScriptLocation;
class StatementList;

// Ordinary commands, PRINT without line break, calls of user methods as
// statements, and the checks that depend on the script a statement is in.
// The compiling operations append their statement, or give the problem and
// append nothing.
class CommandCompiler
{
public:
    // The methods are read as they are now.
    CommandCompiler(ExpressionCompiler& expressions, const UserMethods::List& methods);

    // Drawing commands (95 to 104) run only in Paint events and in methods
    // without a return value; the problem elsewhere.
    CompileResult<void> DrawingCheck(int32_t command, const ScriptLocation& location) const;
    // UPDATESCREEN and PRINT would make a Paint event repaint for ever.
    static CompileResult<void> PaintLoopCheck(int32_t command, const ScriptLocation& location);

    // PRINT whose argument text ends with ";".
    CompileResult<void> PrintWithoutBreak(QByteArrayView arguments, StatementList& out);
    CompileResult<void> Command(int32_t command, QByteArrayView word, QByteArrayView arguments, StatementList& out);

    // The number of the first method without a return value whose stored
    // name equals the word, case aside; 0 when there is none.
    uint32_t FindVoidMethod(QByteArrayView word) const;
    CompileResult<void> MethodCall(uint32_t method, QByteArrayView word, QByteArrayView arguments, StatementList& out);

private:
    ExpressionCompiler& m_expressions;
    const UserMethods::List& m_methods;
    std::unordered_map<QByteArray, uint32_t, FoldedNameKey::Hash, FoldedNameKey::Equal> m_voidMethods;
    std::vector<uint32_t> m_fields; // reused for every statement
};
