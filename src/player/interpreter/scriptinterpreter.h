#pragma once

#include "model/project/onebasedlist.h"
#include "model/project/qvmethod.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/mathfunctions.h"
#include "player/interpreter/scriptexecutor.h"
#include "script/tables/compiledtables.h"
#include "script/tables/scriptvaluebudget.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class FolderItem;
class FunctionArguments;
class GameHost;
class GameScreen;
class ScriptVariables;

// Runs the compiled scripts of one run of a game on the game's state. The
// compiled tables stay unchanged; the run's variables live in GameState.
// Statements and operands are decoded once, when the interpreter is made, into
// flat arrays that the dispatch loop reads without look-ups by name.
class ScriptInterpreter : public ScriptExecutor
{
public:
    // Nested script levels (blocks, user methods, scripts run while a script
    // yields) beyond this, or more than a few megabytes of stack below the
    // outermost level, end the run with "Stack overflow".
    static constexpr int32_t MaxDepth = 10000;

    // Makes a fresh run: the variables of state are reset to the tables.
    ScriptInterpreter(const CompiledTables& tables, const OneBasedList<QVMethodPtr>& methods, GameState& state,
                      GameHost& host, GameScreen& screen);

    // One run of a script: never throws; the value of the RETURN that ended
    // it, or none. A failure inside a statement that no check catches (an
    // exception) ends the level it arose in quietly; the run goes on.
    ScriptResult ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics) override;

    // Operand values. Neither converts between numbers and texts; a wrong
    // kind raises TypeMismatchException. A text counts as held by the running
    // statement until the statement is done (see HeldTexts).
    double NewMath(uint32_t operand) { return number(operandAt(operand), operand); }
    QByteArray NewProcessString(uint32_t operand)
    {
        QByteArray text = processString(operand);
        m_heldText += ScriptValueBudget::textCost(text);
        return text;
    }
    // Assignments to a number or string target operand.
    void NewSetVariable(uint32_t target, uint32_t value);
    void NewSetStringVariable(uint32_t target, uint32_t value);

    // The built-in functions; argumentOperand is the operand's pointer as the
    // compiler stored it (see FunctionArguments).
    double NumFnWithParams(uint32_t code, uint32_t argumentOperand);
    double NumFnNoParams(uint32_t code);
    QByteArray StrFnWithParams(uint32_t code, uint32_t argumentOperand);
    QByteArray StrFnNoParams(uint32_t code);

    // User method number method (from 1): bind the arguments (operand
    // indexes; empty for a call without a list) to the parameter variables,
    // then run the method's script under "<Name> Method". An error while
    // binding is reported as "<kind> (QVMethod.Run)" and the like.
    void Run(uint32_t method, std::span<const uint32_t> arguments, VXGLGraphics* graphics);
    int32_t RunNumber(uint32_t method, std::span<const uint32_t> arguments);
    QByteArray RunString(uint32_t method, std::span<const uint32_t> arguments);

    // Reports a run-time error: clears Running, then the host's dialog. The
    // short form reports at ScriptLocation and CurrentLineNumber.
    void ShowError(const RunLocation& location, int32_t line, const QString& message);
    void ShowError(const QString& message);

    // True while the game runs; false for good once this run has ended
    // (GameState::RunGeneration moved on) or the author restarted the game
    // from an error report of this run.
    bool Running() const { return m_state.Running && m_state.RunGeneration == m_generation; }
    // Around a dialog that the script waits on, before it opens and after it
    // closes: a request to end the game made meanwhile ends the game here,
    // as after a turn of the event loop. True while the game still runs.
    bool DialogWaitGoesOn();
    GameState& State() { return m_state; }
    GameHost& Host() { return m_host; }
    GameScreen& Screen() { return m_screen; }
    // The file that a script's path names, within the allowed folders; none otherwise.
    FolderItem scriptFile(const QByteArray& name) const;
    const CompiledTables& Tables() const { return m_tables; }
    ScriptVariables& Variables();
    // The list of a parameter-list operand (kind 8), or empty for any other.
    std::span<const uint32_t> ParameterList(uint32_t operand) const
    {
        const Operand& o = operandAt(operand);
        if (o.kind != CompiledTables::ParameterList)
            return {};
        return m_tables.ParameterListAt(o.value);
    }

private:
    static constexpr uint32_t YieldEvery = 256;
    // Stack that nested levels may take below the outermost one.
    static constexpr uintptr_t StackBudget = 4u << 20;
    // The kind of an operand whose value lies outside its table.
    static constexpr uint8_t InvalidOperand = 255;

    // Sixteen bytes: an index check divides the table's size by a power of two.
    struct alignas(16) Operand {
        uint8_t kind;
        // Its value comes without running anything that could end the run or
        // leave a mark (variables, literals, plain arithmetic of those): no
        // check of Running() is needed after it.
        bool quiet;
        uint32_t value;
        uint32_t pointer;
        // From 1: the two arguments (m_pairs) of a two-argument arithmetic
        // call with a parameter list; 0 for any other operand.
        uint32_t pair;
    };
    static_assert(sizeof(Operand) == 16);
    // ModLiteral: MOD by a number literal, whose divisor comes decoded.
    enum class PairOperation : uint8_t { Mod, ModLiteral, Pow, Max, Min };
    struct Pair {
        uint32_t first;
        uint32_t second;
        PairOperation operation;
        MathFunctions::Modulus modulus{0};
    };
    // Math expressions as runs of terms: the first term's sign is unused.
    struct Term {
        uint8_t sign;
        uint8_t kind;   // of the operand
        uint32_t value; // of the operand
        uint32_t operand;
    };
    struct TermSpan {
        uint32_t begin;
        uint32_t count; // 0 for an expression whose signs and operands do not match
        // Two terms, each a variable or a literal: the most frequent expression.
        bool twoLeaves;
    };
    struct Statement {
        uint16_t command;
        // A LET of a quiet operand (see Operand) to a number variable whose
        // index is in range: the statement loop carries it out itself.
        bool quietLet;
        // A number IF of quiet operands, decoded in m_quietIfs[decoded].
        bool quietIf;
        int32_t line;
        uint32_t count;
        uint32_t decoded;
        const uint32_t* args;
        uint32_t arg(uint32_t i) const
        {
            if (i >= count) [[unlikely]]
                outOfRange(i);
            return args[i];
        }
        [[noreturn]] void outOfRange(uint32_t i) const;
    };
    struct ScriptSpan {
        uint32_t begin;
        uint32_t end;
    };
    static constexpr uint32_t NoStatement = UINT32_MAX;
    // The kind of an IF's comparison (its fourth argument).
    static constexpr uint32_t TextComparison = 2;
    // An IF of two quiet numbers whose blocks are in range: it runs without
    // argument or operand checks.
    struct QuietIf {
        uint32_t left;
        uint32_t right;
        uint32_t comparison;
        struct Block {
            uint32_t script; // 0 for none
            uint32_t onlyLet; // the block's one statement when it is a quiet LET, or NoStatement
        };
        // When the condition fails (the else block) and when it holds.
        Block blocks[2];
    };
    // One call of the statement loop.
    struct Call {
        const RunLocation& location;
        VXGLGraphics* graphics;
        ScriptResult result;
    };
    // Go: on to the next statement. Quiet: the same, and nothing that ran
    // could stop the run. Leave: the statement ended its level (RETURN, EXIT,
    // QUIT, an error). Stop: the statement loop found the run stopped, an
    // EXIT pending or its location marked to stop, or a failure that no
    // check caught ended the level.
    enum class Next { Go, Quiet, Leave, Stop };

    void decode();
    const Operand& operandAt(uint32_t operand) const
    {
        if (operand >= m_operandCount) [[unlikely]]
            badOperand(operand);
        return m_operands.data()[operand];
    }
    [[noreturn]] static void badOperand(uint32_t operand);
    // The number value of operand o (index operand).
    double number(const Operand& o, uint32_t operand)
    {
        // Variables and literals, the most frequent operands, without a call.
        if (o.kind == CompiledTables::NumberVariable)
            return m_state.Variables.NumberVariables[o.value];
        if (o.kind == CompiledTables::NumberLiteral)
            return m_numberLiterals[o.value];
        if (o.kind == CompiledTables::MathExpression)
            return mathExpression(o.value);
        if (o.pair)
            return pairFunction(o);
        return numberValue(o, operand);
    }
    // Marks the quiet operands (see Operand) once the operands and terms are decoded.
    void markQuietOperands();
    bool quietFunction(const Operand& o) const;
    // MOD, POW, MAX and MIN with a parameter list: the list's first two
    // operands, read at once when called.
    void decodePairFunctions();
    double pairFunction(const Operand& o);
    double numberValue(const Operand& o, uint32_t operand);
    // Built-in number functions with arguments, any form.
    double numberFunction(uint32_t code, uint32_t argumentOperand);
    const QVMethod& methodAt(uint32_t number) const
    {
        const QVMethodPtr& method = m_methods[int(number > uint32_t(INT32_MAX) ? 0 : number)];
        if (!method) [[unlikely]]
            noMethod();
        return *method;
    }
    [[noreturn]] static void noMethod();
    const RunLocation& methodLocation(uint32_t number) const;
    QByteArray processString(uint32_t operand);
    double& numberVariable(uint32_t index)
    {
        std::vector<double>& values = m_state.Variables.NumberVariables;
        if (index >= values.size()) [[unlikely]]
            badOperand(index);
        return values[index];
    }
    QByteArray& stringVariable(uint32_t index);
    // The value budget (ScriptValueBudget): a charge that does not fit
    // raises OutOfMemoryException and changes nothing.
    void chargeValues(qint64 bytes)
    {
        if (!m_state.Variables.Budget.charge(bytes)) [[unlikely]]
            valuesExhausted();
    }
    // A text of `bytes` bytes that is about to be made must fit what is left.
    void needTextRoom(qint64 bytes)
    {
        if (bytes > m_state.Variables.Budget.room()) [[unlikely]]
            valuesExhausted();
    }
    [[noreturn]] static void valuesExhausted();
    // Gives back, when the statement, argument binding or text comparison
    // that made it is done, the texts counted in m_heldText since: each
    // counts whole, whether it was made anew or shares a variable's bytes.
    struct HeldTexts {
        qint64& held;
        const qint64 at;
        explicit HeldTexts(qint64& count) : held(count), at(count) {}
        ~HeldTexts() { release(); }
        void release() const { held = at; }
    };
    // While a level runs, the value budget carries LevelBytes for it and the
    // texts held by the statements that it runs inside (a user method called
    // in an expression, a script run while one yields) that no other level
    // carries yet: the levels of a deep recursion cannot each keep texts unseen.
    static constexpr qint64 LevelBytes = 512;
    class LevelCharge
    {
    public:
        explicit LevelCharge(ScriptInterpreter& interpreter);
        ~LevelCharge();
        LevelCharge(const LevelCharge&) = delete;
        LevelCharge& operator=(const LevelCharge&) = delete;

    private:
        ScriptInterpreter& m_in;
        const qint64 m_held;
        const qint64 m_charged;
        const qint64 m_bytes;
    };
    // Out of the value budget or of memory: this ends the run with a report,
    // where any other failure inside a statement ends its level quietly.
    static bool outOfMemory(const std::exception& error);
    // Room for one more element, with the slots that it adds charged
    // together with `textBytes`.
    template <class T>
    void growArray(std::vector<T>& entries, qint64 textBytes);
    std::vector<double>& numberArray(uint32_t index);
    std::vector<QByteArray>& stringArray(uint32_t index);

    // A run inside the current one puts back ScriptLocation and
    // CurrentLineNumber; a level is one call of the statement loop.
    ScriptResult runNested(uint32_t script, const RunLocation& location, VXGLGraphics* graphics);
    ScriptResult runLevel(uint32_t script, const RunLocation& location, VXGLGraphics* graphics);
    // The statement loop of a level. The blocks of IF, SELECT and FOR run it
    // directly, in the call of the statement that holds them, each catching
    // the failures that end it. A statement that goes on leaves no result in
    // the call, so a block that ends leaves none either.
    Next runBlock(uint32_t script, Call& call) { return runStatements(scriptSpan(script), call); }
    Next runStatements(ScriptSpan span, Call& call) { return stopsHere(call) ? Next::Stop : runChecked(span, call); }
    // The same once the caller has found nothing that stops the run.
    Next runChecked(ScriptSpan span, Call& call);
    // After a statement that answered next: Go on, Leave or Stop. After a
    // quiet statement only a turn of the event loop calls for a check.
    Next after(Next next, const Call& call)
    {
        if (next == Next::Leave)
            return Next::Leave;
        if (!statementTick() && next == Next::Quiet) [[likely]]
            return Next::Go;
        return stopsHere(call) ? Next::Stop : Next::Go;
    }
    // Carries out a statement marked quietLet: Quiet, or Go once the open
    // variables viewer has been told.
    Next letQuietly(const Statement& s)
    {
        m_state.Variables.NumberVariables[s.args[0]] = number(m_operands[s.args[1]], s.args[1]);
        if (m_state.VarWinOpen) [[unlikely]] {
            showRow(s.args[0], 0);
            return Next::Go;
        }
        return Next::Quiet;
    }
    bool stopsHere(const Call& call) const { return stopsAt(call.location); }
    bool stopsAt(const RunLocation& location) const
    {
        return m_state.StopFOR || !Running() || (!m_state.DeathLoc.isEmpty() && m_state.DeathLoc.sameAs(location));
    }
    ScriptSpan scriptSpan(uint32_t script) const
    {
        if (script >= m_scripts.size()) [[unlikely]]
            badScript(script);
        return m_scripts[script];
    }
    [[noreturn]] static void badScript(uint32_t script);
    // A level counts towards MaxDepth while it lives.
    struct Level {
        int32_t& depth;
        explicit Level(ScriptInterpreter& interpreter) : depth(++interpreter.m_depth) {}
        ~Level() { --depth; }
    };
    // Whether the newest level fits MaxDepth and the stack budget; reports
    // "Stack overflow" when it does not.
    bool levelFits(const RunLocation& location)
    {
        const auto stack = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        if (m_depth == 1)
            m_stackBase = stack;
        if (fits(m_depth, stack)) [[likely]]
            return true;
        stackOverflow(location);
        return false;
    }
    // Whether one more level, below the outermost, would fit.
    bool levelRoom() const
    {
        return m_depth >= 1 && fits(m_depth + 1, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    }
    bool fits(int32_t depth, uintptr_t stack) const
    {
        return depth <= MaxDepth && (stack >= m_stackBase || m_stackBase - stack <= StackBudget);
    }
    void stackOverflow(const RunLocation& location);
    // Inlined into the statement loop: one call less per statement.
    [[gnu::always_inline]] inline Next dispatch(const Statement& s, Call& call);
    // After each statement: a turn of the event loop every YieldEvery
    // statements (the host throttles it by time again). True when the turn came.
    bool statementTick()
    {
        if (++m_yieldCounter < YieldEvery) [[likely]]
            return false;
        yieldNow();
        return true;
    }
    void yieldNow();
    // Whether the user ended the game; the run stops at location.
    bool cancelled() { return cancelledAt(m_state.ScriptLocation); }
    bool cancelledAt(const RunLocation& location);

    double mathExpression(uint32_t index);
    static bool isLeaf(const Term& term)
    {
        return term.kind == CompiledTables::NumberVariable || term.kind == CompiledTables::NumberLiteral;
    }
    // A term that isLeaf.
    double leafValue(const Term& term) const
    {
        return term.kind == CompiledTables::NumberVariable ? m_state.Variables.NumberVariables[term.value]
                                                           : m_numberLiterals[term.value];
    }
    double termValue(const Term& term)
    {
        return isLeaf(term) ? leafValue(term) : numberValue(operandAt(term.operand), term.operand);
    }
    QByteArray concatenation(uint32_t index);
    double numberElement(uint32_t array, uint32_t position);
    QByteArray stringElement(uint32_t array, uint32_t position);
    std::span<const uint32_t> methodArguments(uint32_t pointer, uint32_t& single) const;
    // The method bound to, or none after reporting an error.
    const QVMethod* bindArguments(uint32_t method, std::span<const uint32_t> arguments, const char* operation);
    ScriptResult runMethodScript(uint32_t number, const QVMethod& method, VXGLGraphics* graphics);

    // Statement handlers (scriptinterpreterstatements.cpp, scriptinterpreterblocks.cpp).
    Next doReturn(const Statement& s, Call& call);
    Next doUserMethod(const Statement& s, Call& call);
    Next doLetNumberVariable(const Statement& s);
    Next doDim(const Statement& s, const Call& call, bool strings);
    Next doInsert(const Statement& s, bool strings);
    Next doRemove(const Statement& s, bool strings);
    Next doAppend(const Statement& s, bool strings);
    void doReset();
    // Inlined into the statement loop, as dispatch is (scriptinterpreter.cpp);
    // an IF that is not quietIf takes the general path.
    [[gnu::always_inline]] inline Next doIf(const Statement& s, Call& call);
    Next doGeneralIf(const Statement& s, Call& call);
    void decodeQuietIfs();
    Next doFor(const Statement& s, Call& call);
    Next doSelect(const Statement& s, Call& call);
    // The block of IF or SELECT as a level of its own, which a failure ends
    // alone; checked when nothing has run since the statement loop found
    // nothing that stops the run.
    Next runInnerBlock(uint32_t script, Call& call, bool checked = false);
    void doWait(const Statement& s);
    Next doOnTimer(const Statement& s, const Call& call);
    void doAdjustTimer(const Statement& s);
    void doStopTimer();
    // Shows a changed variable in the variables viewer, when it is open.
    void updateRow(uint32_t index, int32_t kind)
    {
        if (m_state.VarWinOpen) [[unlikely]]
            showRow(index, kind);
    }
    void showRow(uint32_t index, int32_t kind);

    // Script files and sockets (scriptinterpreterfiles.cpp, scriptinterpretersockets.cpp).
    static constexpr uint32_t FileExistsCode = 30, SocketExistsCode = 39;
    static constexpr uint32_t SocketListenCode = 2, FileReadLineCode = 15, OpenFileCode = 16, SaveFileCode = 17,
                              FileTypeCode = 18, FileReadCode = 20;
    Next doFileStatement(const Statement& s, const Call& call);
    double fileNumberFunction(uint32_t code, FunctionArguments& args);
    QByteArray fileStringFunction(uint32_t code, FunctionArguments& args);
    Next doSocketStatement(const Statement& s, Call& call);
    double socketNumberFunction(uint32_t code, FunctionArguments& args);
    QByteArray socketStringFunction(uint32_t code, FunctionArguments& args);
    // Text field and buttons (scriptinterpreterfieldcommands.cpp).
    Next doPrint(const Statement& s);
    Next doFieldColor(const Statement& s, const Call& call);
    Next doFieldFont(const Statement& s);
    Next doFieldNumber(const Statement& s);
    Next doButtonCommand(const Statement& s);
    // Dialogs and prompts (scriptinterpreterdialogs.cpp): the prompt
    // functions' answer is none when cancelled or when the run stopped first.
    Next doAlert(const Statement& s);
    std::optional<QByteArray> promptAnswer(FunctionArguments& args);
    double promptNumber(FunctionArguments& args);
    QByteArray promptText(FunctionArguments& args);
    double promptChoices(FunctionArguments& args);
    // Window, card and system commands (scriptinterpreterwindowcommands.cpp).
    Next doTextCommand(const Statement& s);
    Next doGotoCard(const Statement& s);
    Next doLaunch(const Statement& s);
    Next doTextWindow(const Statement& s);
    Next doMoveWindow(const Statement& s);

    const CompiledTables& m_tables;
    const OneBasedList<QVMethodPtr>& m_methods;
    GameState& m_state;
    GameHost& m_host;
    GameScreen& m_screen;

    std::vector<Operand> m_operands;
    uint32_t m_operandCount = 0; // of m_operands, read without a division
    std::vector<Pair> m_pairs;
    std::vector<Term> m_terms;
    std::vector<TermSpan> m_expressions;
    const double* m_numberLiterals = nullptr;
    std::vector<Statement> m_statements;
    std::vector<QuietIf> m_quietIfs;
    std::vector<ScriptSpan> m_scripts;
    std::vector<RunLocation> m_methodLocations;
    // By method number from 1: the script and the quiet operand of a method
    // that begins with RETURN of a quiet number, or NoQuickReturn. Such a
    // method runs without a level of its own, unless the level would not fit
    // or the run stops at its location.
    static constexpr uint32_t NoQuickReturn = UINT32_MAX;
    struct QuickReturn {
        uint32_t script;
        uint32_t operand;
    };
    std::vector<QuickReturn> m_quickReturns;

    // The run this interpreter belongs to (GameState::RunGeneration), or
    // Abandoned, which no generation equals, once the author restarted.
    static constexpr uint64_t Abandoned = UINT64_MAX;
    uint64_t m_generation = 0;
    bool abandoned() const { return m_generation == Abandoned; }
    int32_t m_depth = 0;
    uintptr_t m_stackBase = 0;
    // Bytes of the texts held (HeldTexts), and how many of them the running
    // levels have charged (LevelCharge).
    qint64 m_heldText = 0;
    qint64 m_heldCharged = 0;
    uint32_t m_yieldCounter = 0;
};
