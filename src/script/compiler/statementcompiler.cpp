/*
 * Sorts one normalised statement line by its kind and passes it to the compiler for that kind.
 * PrecompileLine splits the line at its first blank and looks up the first word: a command word
 * goes on to commandWord, and a line without one goes to notACommandWord, which tries block heads
 * and ends, then void methods, then retired words. Operands are left to the assignment, block head
 * and command compilers, which append to the same output list. A problem is handed back to the
 * caller as the result.
 */
#include "script/compiler/statementcompiler.h"

#include "script/words/commandnumber.h"
#include "script/words/commandwords.h"
#include "script/text/scripttext.h"
#include "script/compiler/statementlist.h"

using namespace Command;

namespace {

const char* const RetiredWords[] = {
    "PLAY", "INITSOCKET", "SOCKCONNECT", "SOCKSENDCMD", "SOCKCLOSE", "KILLSOCK",
    "INITSPRITE", "REINITSPRITE", "SETMOVIE", "HIDEBUTTON", "SHOWBUTTON", "ENABLEBUTTON",
    "DISABLEBUTTON", "STOPALERT", "SETFIELDSHADOW", "SETFIELDOUTLINE",
};

// Used only after the command and method lookups have failed, so the linear search costs nothing
// for lines that compile.
bool isRetired(QByteArrayView word)
{
    for (const char* retired : RetiredWords) {
        if (ScriptText::equalsIgnoringCase(word, retired))
            return true;
    }
    return false;
}

} // namespace

// Members are built in declaration order, so m_blockHeads receives *this before m_commands exists:
// its constructor may keep the reference but must not compile a line through it.
StatementCompiler::StatementCompiler(CompiledTables& tables, ExpressionCompiler& expressions,
                                     const UserMethods::List& methods, StatementRecords& records)
    : m_assignments(tables, expressions)
    , m_blockHeads(tables, expressions, records, *this)
    , m_commands(expressions, methods)
{
}

CompileResult<void> StatementCompiler::PrecompileLine(QByteArrayView line, const ScriptLocation& location,
                                                      bool insideIfOrSelect, bool keepLineNumbers, StatementList& out)
{
    const qsizetype blank = ScriptText::indexOf(line, ' ');
    const QByteArrayView word = blank < 0 ? line : line.first(blank);
    // A blank at the very end is fine: blank + 1 then equals the line's size, and the slice is
    // empty.
    const QByteArrayView arguments = blank < 0 ? QByteArrayView() : ScriptText::trimmed(line.sliced(blank + 1));
    const int32_t command = CommandWords::CommandToNum(word);
    if (command < 0)
        return notACommandWord(line, word, arguments, location, insideIfOrSelect, keepLineNumbers, out);
    return commandWord(command, line, word, arguments, location, out);
}

CompileResult<void> StatementCompiler::notACommandWord(QByteArrayView line, QByteArrayView word,
                                                       QByteArrayView arguments, const ScriptLocation& location,
                                                       bool insideIfOrSelect, bool keepLineNumbers,
                                                       StatementList& out)
{
    // The blank at the end of a block head's pattern asks for a whole word with something after
    // it. It also keeps "IF " and "IFL " apart, so their order doesn't matter. A bare "FOR" falls
    // through to the method lookup.
    if (ScriptText::startsWithIgnoringCase(line, "ON TIMER "))
        return m_blockHeads.OnTimer(line, out);
    if (ScriptText::startsWithIgnoringCase(line, "END TIMER")) {
        out.add(EndTimer);
        return {};
    }
    if (ScriptText::startsWithIgnoringCase(line, "END SELECT")) {
        out.add(EndSelect);
        return {};
    }
    if (ScriptText::startsWithIgnoringCase(line, "END IF")) {
        out.add(EndIf);
        return {};
    }
    // Compares the whole line, unlike the END forms above, which test only how the line starts.
    if (ScriptText::equalsIgnoringCase(line, "ELSE")) {
        if (!insideIfOrSelect)
            return CompileProblem{"ELSE can only be used within IF or SELECT CASE blocks"};
        out.add(Else);
        return {};
    }
    if (ScriptText::startsWithIgnoringCase(line, "SELECT CASE "))
        return m_blockHeads.SelectCase(line, out);
    if (ScriptText::startsWithIgnoringCase(line, "FOR "))
        return m_blockHeads.For(line, out);
    if (ScriptText::startsWithIgnoringCase(line, "IF "))
        return m_blockHeads.IfBlock(line, out);
    if (ScriptText::startsWithIgnoringCase(line, "IFL "))
        return m_blockHeads.OneLineIf(line, location, keepLineNumbers, out);
    // Method 0 means none, so the assignment serves as the test. The lookup comes before the
    // retired words, so a project may have its own void method named PLAY and still call it.
    if (const uint32_t method = m_commands.FindVoidMethod(word))
        return m_commands.MethodCall(method, word, arguments, out);
    if (isRetired(word))
        return CompileProblem{'"' + word.toByteArray() + "\" has been deprecated. Please replace with new syntax"};
    return CompileProblem{"Syntax error, or unknown command"};
}

CompileResult<void> StatementCompiler::commandWord(int32_t command, QByteArrayView line, QByteArrayView word,
                                                   QByteArrayView arguments, const ScriptLocation& location,
                                                   StatementList& out)
{
    // DIM and the array commands return before the two checks below, so those checks don't apply
    // to them; LETN, LETS, CASE and PRINT do pass through them.
    if (command == Dim)
        return m_assignments.CompileDIM(line, out);
    if (command == InsertArray || command == RemoveArray || command == AppendArray)
        return m_assignments.CompileArrayCommand(command, word, arguments, out);
    // The second check runs only when the first has passed, so the problem returned is that of the
    // first check that fails.
    CompileResult<void> allowed = m_commands.DrawingCheck(command, location);
    if (allowed)
        allowed = CommandCompiler::PaintLoopCheck(command, location);
    if (!allowed)
        return allowed;
    if (command == LetN)
        return m_assignments.CompileLETN(arguments, out);
    if (command == LetS)
        return m_assignments.CompileLETS(arguments, out);
    if (command == Case)
        return m_blockHeads.Case(arguments, out);
    // The arguments are already trimmed, so "PRINT a; " is still seen to end with the semicolon.
    if (command == Print && arguments.endsWith(';'))
        return m_commands.PrintWithoutBreak(arguments, out);
    return m_commands.Command(command, word, arguments, out);
}
