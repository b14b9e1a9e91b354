// The interpreter's statement runner: decoding a script, running its levels, dispatching, reporting errors.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "player/interpreter/comparison.h"
#include "player/interpreter/drawingcommands.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/moviecommands.h"
#include "player/interpreter/soundcommands.h"
#include "player/interpreter/spritecommands.h"
#include "script/words/commandnumber.h"
#include "script/tables/compiledtables.h"
#include "script/tables/scriptvariables.h"

#include <algorithm>
#include <utility>

ScriptInterpreter::ScriptInterpreter(const CompiledTables& tables, const OneBasedList<QVMethodPtr>& methods,
                                     GameState& state, GameHost& host, GameScreen& screen)
    : m_tables(tables)
    , m_methods(methods)
    , m_state(state)
    , m_host(host)
    , m_screen(screen)
    , m_generation(state.RunGeneration)
{
    m_state.Variables.Reset(tables);
    decode();
}

void ScriptInterpreter::decode()
{
    using K = CompiledTables::Kind;
    const auto& kinds = m_tables.ParamType();
    const auto& values = m_tables.ParamValue();
    const auto& pointers = m_tables.ParamPtr();
    m_operands.resize(kinds.size());
    m_numberLiterals = m_tables.NumberLiterals().data();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const uint32_t value = values[i];
        size_t limit = SIZE_MAX;
        switch (kinds[i]) {
        case K::NumberLiteral: limit = m_tables.NumberLiterals().size(); break;
        case K::NumberVariable: limit = m_tables.NumberVariableCount(); break;
        case K::NumberArrayElement: limit = m_tables.NumberArrayCount(); break;
        case K::MathExpression: limit = m_tables.MathExpressions().size(); break;
        case K::ParameterList:
        case K::Concatenation: limit = m_tables.ParameterListCount(); break;
        case K::StringLiteral: limit = m_tables.StringLiterals().size(); break;
        case K::StringVariable: limit = m_tables.StringVariableCount(); break;
        case K::StringArrayElement: limit = m_tables.StringArrayCount(); break;
        default: break;
        }
        // An index outside its table raises OutOfBoundsException when used.
        m_operands[i] = {value < limit ? kinds[i] : InvalidOperand, false, value, pointers[i], 0};
    }
    m_operandCount = uint32_t(std::min<size_t>(m_operands.size(), UINT32_MAX));
    decodePairFunctions();

    m_terms.clear();
    m_expressions.clear();
    for (const QVMathExpression& expression : m_tables.MathExpressions()) {
        const auto begin = uint32_t(m_terms.size());
        if (expression.vars.size() != expression.signs.size() + 1) {
            m_expressions.push_back({begin, 0, false});
            continue;
        }
        for (size_t k = 0; k < expression.vars.size(); ++k) {
            const uint32_t operand = expression.vars[k];
            const Operand& o =
                operand < m_operands.size() ? m_operands[operand] : Operand{InvalidOperand, false, 0, 0, 0};
            m_terms.push_back({k ? expression.signs[k - 1] : uint8_t(0), o.kind, o.value, operand});
        }
        const bool twoLeaves =
            expression.vars.size() == 2 && isLeaf(m_terms[begin]) && isLeaf(m_terms[begin + 1]);
        m_expressions.push_back({begin, uint32_t(expression.vars.size()), twoLeaves});
    }
    markQuietOperands();

    m_scripts.clear();
    m_statements.clear();
    m_scripts.reserve(m_tables.GameScripts().size());
    for (const QVScript& script : m_tables.GameScripts()) {
        const auto begin = uint32_t(m_statements.size());
        const size_t count = std::min({script.commands.size(), script.linenums.size(), script.params.size()});
        for (size_t k = 0; k < count; ++k) {
            Statement statement{script.commands[k], false, false, int32_t(script.linenums[k]), 0, 0, nullptr};
            if (script.params[k] < m_tables.ParameterListCount()) {
                const std::span<const uint32_t> list = m_tables.ParameterListAt(script.params[k]);
                statement.count = uint32_t(list.size());
                statement.args = list.data();
            }
            statement.quietLet = statement.command == Command::LetNumberVariable && statement.count >= 2
                && statement.args[0] < m_tables.NumberVariableCount() && statement.args[1] < m_operandCount
                && m_operands[statement.args[1]].quiet;
            m_statements.push_back(statement);
        }
        m_scripts.push_back({begin, uint32_t(m_statements.size())});
    }
    decodeQuietIfs();

    m_methodLocations.clear();
    m_quickReturns.clear();
    for (int32_t number = 1; number <= m_methods.count(); ++number) {
        const QVMethodPtr& method = m_methods[number];
        m_methodLocations.push_back(ScriptLocation::Method(number, method ? method->Name : QByteArray()));
        QuickReturn quick{0, NoQuickReturn};
        if (method && method->compiledScript < m_scripts.size()) {
            const ScriptSpan span = m_scripts[method->compiledScript];
            const Statement* first = span.end > span.begin ? &m_statements[span.begin] : nullptr;
            if (first && first->command == Command::Return && first->count == 1 && first->args[0] < m_operandCount
                && m_operands[first->args[0]].quiet)
                quick = {method->compiledScript, first->args[0]};
        }
        m_quickReturns.push_back(quick);
    }
}

void ScriptInterpreter::markQuietOperands()
{
    // Leaves first, then the arithmetic functions of leaves, then the
    // expressions of those: three passes, so no cycle of operands matters.
    for (Operand& o : m_operands)
        o.quiet = o.kind == CompiledTables::NumberVariable || o.kind == CompiledTables::NumberLiteral;
    for (Operand& o : m_operands)
        o.quiet = o.quiet || quietFunction(o);
    for (Operand& o : m_operands) {
        if (o.kind != CompiledTables::MathExpression || m_expressions[o.value].count == 0)
            continue;
        const Term* term = m_terms.data() + m_expressions[o.value].begin;
        o.quiet = std::all_of(term, term + m_expressions[o.value].count, [this](const Term& t) {
            return t.operand < m_operandCount && m_operands[t.operand].kind != CompiledTables::MathExpression
                && m_operands[t.operand].quiet;
        });
    }
}

void ScriptInterpreter::decodeQuietIfs()
{
    m_quietIfs.clear();
    const auto quiet = [this](uint32_t operand) { return operand < m_operandCount && m_operands[operand].quiet; };
    const auto block = [this](uint32_t script) {
        const ScriptSpan span = m_scripts[script];
        const bool onlyLet = span.end - span.begin == 1 && m_statements[span.begin].quietLet;
        return QuietIf::Block{script, onlyLet ? span.begin : NoStatement};
    };
    for (Statement& s : m_statements) {
        if ((s.command != Command::OneLineIf && s.command != Command::IfHead) || (s.count != 5 && s.count != 6)
            || s.args[3] == TextComparison || !quiet(s.args[0]) || !quiet(s.args[2]))
            continue;
        const uint32_t thenScript = s.args[4];
        const uint32_t elseScript = s.count == 6 ? s.args[5] : 0;
        if (thenScript == 0 || thenScript >= m_scripts.size() || elseScript >= m_scripts.size())
            continue;
        s.quietIf = true;
        s.decoded = uint32_t(m_quietIfs.size());
        m_quietIfs.push_back({s.args[0], s.args[2], s.args[1],
                              {elseScript ? block(elseScript) : QuietIf::Block{0, NoStatement}, block(thenScript)}});
    }
}

void ScriptInterpreter::Statement::outOfRange(uint32_t i) const
{
    throw OutOfBoundsException(QStringLiteral("Argument %1 of %2").arg(i + 1).arg(count));
}

void ScriptInterpreter::badOperand(uint32_t operand)
{
    throw OutOfBoundsException(QStringLiteral("Index %1").arg(operand));
}

void ScriptInterpreter::noMethod()
{
    throw NilObjectException();
}

const RunLocation& ScriptInterpreter::methodLocation(uint32_t number) const
{
    if (number - 1 >= m_methodLocations.size())
        badOperand(number);
    return m_methodLocations[number - 1];
}

ScriptVariables& ScriptInterpreter::Variables()
{
    return m_state.Variables;
}

void ScriptInterpreter::ShowError(const RunLocation& location, int32_t line, const QString& message)
{
    m_state.Running = false;
    m_host.ShowError(location, line, message);
    // "Restart Game" starts a new run inside the report: this run's levels
    // stop and leave the new run's state alone.
    if (m_state.Running)
        m_generation = Abandoned;
}

void ScriptInterpreter::ShowError(const QString& message)
{
    ShowError(m_state.ScriptLocation, m_state.CurrentLineNumber, message);
}

void ScriptInterpreter::yieldNow()
{
    m_yieldCounter = 0;
    m_host.Yield();
    cancelled();
}

bool ScriptInterpreter::DialogWaitGoesOn()
{
    cancelled();
    return Running();
}

bool ScriptInterpreter::cancelledAt(const RunLocation& location)
{
    // The user ends the game: the script that notices stops before its next
    // statement.
    if (!m_host.CancelRequested())
        return false;
    m_host.CloseUpGame(true);
    m_state.DeathLoc = location;
    return true;
}

ScriptResult ScriptInterpreter::ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics)
{
    // A run of its own: an EXIT outside a FOR or a RETURN ends this run only,
    // and a run started while another one yields leaves that one's marks.
    const bool stopFor = m_state.StopFOR;
    const RunLocation deathLoc = m_state.DeathLoc;
    ScriptResult result = runNested(script, location, graphics);
    if (abandoned())
        return result;
    if (m_depth == 0) {
        // The outermost run leaves no mark for the next one.
        m_state.StopFOR = false;
        m_state.DeathLoc.clear();
    } else {
        m_state.StopFOR = stopFor;
        m_state.DeathLoc = deathLoc;
    }
    return result;
}

ScriptResult ScriptInterpreter::runNested(uint32_t script, const RunLocation& location, VXGLGraphics* graphics)
{
    // The caller's errors go on naming the caller's script and line.
    RunLocation callerLocation = std::exchange(m_state.ScriptLocation, location);
    const int32_t callerLine = m_state.CurrentLineNumber;
    ScriptResult result = cancelled() ? ScriptResult() : runLevel(script, location, graphics);
    if (!abandoned()) {
        m_state.ScriptLocation = std::move(callerLocation);
        m_state.CurrentLineNumber = callerLine;
    }
    return result;
}

void ScriptInterpreter::stackOverflow(const RunLocation& location)
{
    if (Running())
        ShowError(location, m_state.CurrentLineNumber, QStringLiteral("Stack overflow"));
}

ScriptInterpreter::LevelCharge::LevelCharge(ScriptInterpreter& interpreter)
    : m_in(interpreter)
    , m_held(interpreter.m_heldText)
    , m_charged(interpreter.m_heldCharged)
    , m_bytes(interpreter.m_heldText - interpreter.m_heldCharged + LevelBytes)
{
    m_in.chargeValues(m_bytes);
    m_in.m_heldCharged = m_held;
}

ScriptInterpreter::LevelCharge::~LevelCharge()
{
    // A run restarted meanwhile has budget and counts of its own.
    if (m_in.abandoned())
        return;
    m_in.m_state.Variables.Budget.charge(-m_bytes);
    m_in.m_heldText = m_held;
    m_in.m_heldCharged = m_charged;
}

ScriptResult ScriptInterpreter::runLevel(uint32_t script, const RunLocation& location, VXGLGraphics* graphics)
{
    Level level(*this);
    if (!levelFits(location))
        return {};
    try {
        const LevelCharge charge(*this);
        Call call{location, graphics, {}};
        if (runBlock(script, call) == Next::Leave)
            return std::move(call.result);
    } catch (const std::exception& error) {
        // A failure that no check caught ends this level quietly; the level
        // above and the game go on. Running out of the value budget ends the run.
        if (outOfMemory(error) && Running())
            ShowError(location, m_state.CurrentLineNumber,
                      DialogTools::ErrorToString(error) + QStringLiteral(" (ExecuteScript)"));
    }
    return {};
}

// Here rather than with the other blocks: it is inlined into the statement loop.
inline ScriptInterpreter::Next ScriptInterpreter::doIf(const Statement& s, Call& call)
{
    if (!s.quietIf) [[unlikely]]
        return doGeneralIf(s, call);
    // The statement loop saw the run going on: quiet operands leave it so,
    // and the block need not look again.
    const QuietIf& q = m_quietIfs[s.decoded];
    const double left = number(m_operands[q.left], q.left);
    const bool condition = Comparison::holds(q.comparison, left, number(m_operands[q.right], q.right));
    const QuietIf::Block block = q.blocks[condition];
    if (block.script == 0)
        return Next::Quiet;
    if (block.onlyLet != NoStatement) {
        // A block of one quiet LET runs in place: it can neither nest nor stop the run.
        const Statement& only = m_statements[block.onlyLet];
        m_state.CurrentLineNumber = only.line;
        const Next next = letQuietly(only);
        return statementTick() ? Next::Go : next;
    }
    runInnerBlock(block.script, call, true);
    return call.result.kind == ScriptResult::Kind::None ? Next::Go : Next::Leave;
}

inline ScriptInterpreter::Next ScriptInterpreter::dispatch(const Statement& s, Call& call)
{
    using namespace Command;
    switch (s.command) {
    case Noop: return Next::Quiet;
    case LetS: NewSetStringVariable(s.arg(0), s.arg(1)); return Next::Go;
    case LetN: NewSetVariable(s.arg(0), s.arg(1)); return Next::Go;
    case LetNumberVariable: return doLetNumberVariable(s);
    case Dim: return doDim(s, call, false);
    case DimStringArray: return doDim(s, call, true);
    case InsertArray: return doInsert(s, false);
    case InsertStringArray: return doInsert(s, true);
    case RemoveArray: return doRemove(s, false);
    case RemoveStringArray: return doRemove(s, true);
    case AppendArray: return doAppend(s, false);
    case AppendStringArray: return doAppend(s, true);
    case Reset: doReset(); return Next::Go;
    case Return: return doReturn(s, call);
    case OneLineIf:
    case IfHead: return doIf(s, call);
    case For: return doFor(s, call);
    case Exit: m_state.StopFOR = true; return Next::Leave;
    case SelectStructure: return doSelect(s, call);
    case Wait: doWait(s); return Next::Go;
    case Quit: m_host.CloseUpGame(true); return Next::Leave;
    case OnTimer: return doOnTimer(s, call);
    case PauseTimer: m_screen.SetTimerMode(0); return Next::Go;
    case ResumeTimer: m_screen.SetTimerMode(2); return Next::Go;
    case AdjustTimer: doAdjustTimer(s); return Next::Go;
    case StopTimer: doStopTimer(); return Next::Go;
    case OpenOutFile:
    case FileWriteLine:
    case FileWrite:
    case CloseOutFile:
    case OpenInFile:
    case CloseInFile:
    case DeleteFile:
    case SetFileType:
    case SetFileCreator: return doFileStatement(s, call);
    case CreateSocket:
    case ConnectSocket:
    case SocketSendCmd:
    case CloseSocket:
    case KillSocket:
    case SocketWrite:
    case KillSocketGroup: return doSocketStatement(s, call);
    case CreateSprite:
    case RecreateSprite:
    case MoveSprite:
    case PushSprite:
    case FadeSprite:
    case XRepeatSprite:
    case YRepeatSprite:
    case XScaleSprite:
    case YScaleSprite:
    case ScaleSprite:
    case XFlipSprite:
    case YFlipSprite:
    case KillSprite:
    case HideSprite:
    case ShowSprite:
    case TintSprite: return SpriteCommands(*this).Run(s.command, {s.args, s.count}) ? Next::Go : Next::Leave;
    case PlaySound: SoundCommands(*this).Play({s.args, s.count}); return Next::Go;
    case LoopSound: SoundCommands(*this).Loop({s.args, s.count}); return Next::Go;
    case StopSound: SoundCommands(*this).Stop({s.args, s.count}); return Next::Go;
    case LoadMovie: return MovieCommands(*this).Load({s.args, s.count}) ? Next::Go : Next::Leave;
    case PlayMovie:
    case StopMovie:
    case KillMovie:
    case LoopMovie: return MovieCommands(*this).Run(s.command, {s.args, s.count}) ? Next::Go : Next::Leave;
    case DrawOval:
    case FillOval:
    case DrawRect:
    case FillRect:
    case DrawLine:
    case DrawRoundRect:
    case FillRoundRect:
    case SetPenSize:
    case DrawPixel:
    case DrawString:
    case DrawImage:
    case UpdateScreen:
        return DrawingCommands(*this, call.graphics).Run(s.command, {s.args, s.count}) ? Next::Go : Next::Leave;
    case Clear: m_screen.ClearField(); return Next::Go;
    case Print: return doPrint(s);
    case Input: m_screen.OpenInput(); return Next::Go;
    case SetFieldColor:
    case SetPenColor: return doFieldColor(s, call);
    case SetFieldFont: return doFieldFont(s);
    case SetFieldSize:
    case SetFieldBold:
    case SetFieldCondense:
    case SetFieldItalic:
    case SetFieldUnderline: return doFieldNumber(s);
    case SetButtonVisible:
    case SetButtonEnabled:
    case PushButton:
    case SetButtonCaption:
    case SetButtonBold:
    case SetButtonItalic:
    case SetButtonUnderline: return doButtonCommand(s);
    case NoteAlert:
    case CautionAlert: return doAlert(s);
    case Beep: DialogTools::Beep(); return Next::Go;
    case AboutWindow: m_screen.AboutWindow(); return Next::Go;
    case SpeakString:
    case GotoUrl:
    case SetWindowTitle: return doTextCommand(s);
    case GotoCard: return doGotoCard(s);
    case Launch: return doLaunch(s);
    case TextWindow: return doTextWindow(s);
    case MoveWindow: return doMoveWindow(s);
    // Any other number calls a user method: below the first one the method
    // lookup fails and ends the level.
    default: return doUserMethod(s, call);
    }
}

void ScriptInterpreter::badScript(uint32_t script)
{
    throw OutOfBoundsException(QStringLiteral("Script %1").arg(script));
}

ScriptInterpreter::Next ScriptInterpreter::runChecked(ScriptSpan span, Call& call)
{
    const Statement* s = m_statements.data() + span.begin;
    const Statement* const end = m_statements.data() + span.end;
    const HeldTexts held(m_heldText);
    for (; s != end; ++s) {
        m_state.CurrentLineNumber = s->line;
        const Next done = s->quietLet ? letQuietly(*s) : dispatch(*s, call);
        held.release();
        const Next next = after(done, call);
        if (next != Next::Go)
            return next;
    }
    return Next::Go;
}

// Here rather than with the other blocks: it inlines IF, as the statement loop does.
ScriptInterpreter::Next ScriptInterpreter::doFor(const Statement& s, Call& call)
{
    const uint32_t variable = s.arg(0);
    const uint32_t body = s.arg(3);
    numberVariable(variable); // the index is tested once, before the first pass
    const int64_t first = Numbers::toInt32(NewMath(s.arg(1)));
    const int64_t last = Numbers::toInt32(NewMath(s.arg(2)));
    const int64_t step = last < first ? -1 : 1;
    Level level(*this);
    // The level and the body are tested in the first pass only: they stay as they are.
    int64_t counter = first;
    m_state.Variables.NumberVariables[variable] = double(counter);
    updateRow(variable, 0);
    if (!levelFits(call.location))
        return Next::Go;
    if (body >= m_scripts.size()) [[unlikely]]
        badScript(body);
    ScriptSpan statements = m_scripts[body];
    // The empty statement that ends a block only counts as a statement: it is carried out here.
    const Statement* const closing =
        statements.end > statements.begin && m_statements[statements.end - 1].command == Command::Noop
        ? &m_statements[--statements.end]
        : nullptr;
    // A body of one LET of a number or one-line IF runs in place, as the
    // statement loop would run it.
    const Statement* const only = statements.end - statements.begin == 1
            && (m_statements[statements.begin].command == Command::LetNumberVariable
                || m_statements[statements.begin].command == Command::OneLineIf)
        ? &m_statements[statements.begin]
        : nullptr;
    // Whether nothing has run since the body's statement loop last found
    // nothing that stops the run.
    bool checked = false;
    const HeldTexts held(m_heldText);
    while (true) {
        Next next;
        try {
            if (only && checked) {
                m_state.CurrentLineNumber = only->line;
                next = after(only->quietLet                        ? letQuietly(*only)
                                 : only->command == Command::OneLineIf ? doIf(*only, call)
                                                                       : doLetNumberVariable(*only),
                             call);
            } else {
                next = checked ? runChecked(statements, call) : runStatements(statements, call);
            }
        } catch (const std::exception& error) {
            // A failure inside the body ends this pass alone, quietly.
            if (outOfMemory(error))
                throw;
            next = Next::Stop;
        }
        held.release();
        if (closing && next == Next::Go) {
            m_state.CurrentLineNumber = closing->line;
            next = after(Next::Quiet, call);
        }
        if (next != Next::Go) {
            if (!Running())
                break;
            if (m_state.StopFOR) {
                m_state.StopFOR = false;
                return Next::Go;
            }
            if (!m_state.DeathLoc.isEmpty() && m_state.DeathLoc.sameAs(call.location))
                return Next::Leave;
        }
        checked = !statementTick();
        if (counter == last)
            break;
        counter += step;
        m_state.Variables.NumberVariables[variable] = double(counter);
        if (m_state.VarWinOpen) [[unlikely]] {
            showRow(variable, 0);
            checked = false;
        }
    }
    return call.result.kind == ScriptResult::Kind::None ? Next::Go : Next::Leave;
}
