/*
 * Runs the statements that hold or time other scripts: conditions, loops, selections, waits and
 * the timer. Evaluating an operand can end the run, so handlers look at Running() before they act
 * on the value. Nested scripts run under a Level that limits depth, and what they return travels
 * in call.result, while Next tells the calling statement loop whether to go on. The checked flags
 * carry the knowledge that nothing could have stopped the run since the last look, which spares a
 * repeated test.
 */
#include "player/scriptinterpreter.h"

#include "framework/numbers.h"
#include "player/gamehost.h"
#include "player/gamestate.h"

#include <array>
#include <cmath>

namespace {

enum Comparison : uint32_t { NotEqual = 1, Equal = 2, Greater = 3, Less = 4, NotLess = 5, NotGreater = 6 };
constexpr uint32_t TextComparison = 2;
constexpr uint32_t TextSelector = 1;
constexpr double MillisecondsPerTick = 16.666666667;

// The framework's text comparison: its sign orders the texts, case aside.
int compareText(const QByteArray& a, const QByteArray& b)
{
    // Equal bytes need no decoding or case folding.
    if (a == b)
        return 0;
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
}

// Whether left and right stand in the comparison, without a jump per
// comparison: each comparison's mask holds the outcomes that satisfy it.
enum Outcome : uint8_t { Below = 1, Same = 2, Above = 4, Unordered = 8 };
// Entries 0 and 7 stay empty, so those codes never hold. The negated comparisons include
// Unordered, so with a NaN operand NotLess holds although Less does not.
constexpr std::array<uint8_t, 8> ComparisonMasks = [] {
    std::array<uint8_t, 8> masks{};
    masks[NotEqual] = Below | Above | Unordered;
    masks[Equal] = Same;
    masks[Greater] = Above;
    masks[Less] = Below;
    masks[NotLess] = Same | Above | Unordered;
    masks[NotGreater] = Below | Same | Unordered;
    return masks;
}();

bool holds(uint32_t comparison, double left, double right)
{
    // Exactly one bit gets set. For 3 and 5 it is Below (1): NotGreater's mask, 1 + 2 + 8 = 11,
    // contains it, Greater's mask 4 does not.
    const unsigned outcome = unsigned(left < right) * Below | unsigned(left == right) * Same
        | unsigned(left > right) * Above | unsigned(std::isunordered(left, right)) * Unordered;
    // The size test comes first, so a code above 7 is false instead of reading past the table.
    return comparison < ComparisonMasks.size() && (ComparisonMasks[comparison] & outcome) != 0;
}

} // namespace

bool ScriptInterpreter::textCondition(const Statement& s, uint32_t comparison)
{
    const QByteArray left = NewProcessString(s.arg(0));
    const QByteArray right = NewProcessString(s.arg(2));
    // Only the sign matters: "a" against "B" gives a negative number, hence Below.
    return holds(comparison, double(compareText(left, right)), 0.0);
}

ScriptInterpreter::Next ScriptInterpreter::doIf(const Statement& s, Call& call)
{
    const uint32_t comparison = s.arg(1);
    const uint32_t thenScript = s.arg(4);
    // A sixth argument is the else-script; 0 stands for none.
    const uint32_t elseScript = s.count == 6 ? s.arg(5) : 0;
    bool condition = false;
    // The statement loop saw the run going on: quiet operands leave it so,
    // and the block need not look again.
    bool checked = false;
    if (s.args[3] == TextComparison) {
        condition = textCondition(s, comparison);
        if (!Running())
            return Next::Leave;
    } else {
        const Operand& l = operandAt(s.args[0]);
        const double left = number(l, s.args[0]);
        if (!l.quiet && !Running())
            return Next::Leave;
        const Operand& r = operandAt(s.args[2]);
        const double right = number(r, s.args[2]);
        if (!r.quiet && !Running())
            return Next::Leave;
        condition = holds(comparison, left, right);
        checked = l.quiet && r.quiet;
    }
    if (!condition && elseScript < 1)
        return Next::Go;
    const uint32_t block = condition ? thenScript : elseScript;
    if (checked) {
        // A block of one quiet LET runs in place: it can neither nest nor stop the run.
        const ScriptSpan span = scriptSpan(block);
        if (span.end - span.begin == 1 && m_statements[span.begin].quietLet) {
            const Statement& only = m_statements[span.begin];
            // The block's own statement loop is skipped here, so the line number, the variable's
            // row and the tick are kept up by hand.
            m_state.CurrentLineNumber = only.line;
            letQuietly(only);
            updateRow(only.args[0], 0);
            statementTick();
            return Next::Go;
        }
    }
    runInnerBlock(block, call, checked);
    // The block's Next is dropped on purpose: a block left early without a result does not make
    // the enclosing script leave.
    return call.result.kind == ScriptResult::Kind::None ? Next::Go : Next::Leave;
}

ScriptInterpreter::Next ScriptInterpreter::doFor(const Statement& s, Call& call)
{
    const uint32_t variable = s.arg(0);
    const uint32_t body = s.arg(3);
    numberVariable(variable); // the index is tested once, before the first pass
    // Both ends are evaluated once, before the first pass. The counter is 64 bits wide so that it
    // can step past a last value of 2147483647 and end the loop.
    const int64_t first = Numbers::toInt32(NewMath(s.arg(1)));
    const int64_t last = Numbers::toInt32(NewMath(s.arg(2)));
    // From 5 to 3 the passes are 5, 4, 3; equal ends give one pass.
    const int64_t step = last < first ? -1 : 1;
    Level level(*this);
    bool fits = false;
    // The body's statements, looked up once; a bad body fails where it runs.
    const std::optional<ScriptSpan> statements =
        body < m_scripts.size() ? std::optional<ScriptSpan>(m_scripts[body]) : std::nullopt;
    // Whether nothing has run since the body's statement loop last found
    // nothing that stops the run.
    bool checked = false;
    for (int64_t counter = first; step > 0 ? counter <= last : counter >= last; counter += step) {
        // Written afresh from the counter, so a body that changes its index variable does not
        // change the number of passes.
        m_state.Variables.NumberVariables[variable] = double(counter);
        if (m_state.VarWinOpen) [[unlikely]] {
            showRow(variable, 0);
            checked = false;
        }
        // Asked on the first pass only: the depth of this loop stays the same afterwards.
        if (!fits && !(fits = levelFits(call.location)))
            break;
        if (!statements) [[unlikely]]
            badScript(body);
        if ((checked ? runChecked(*statements, call) : runStatements(*statements, call)) != Next::Go) {
            // A body that did not finish normally is sorted out in this order: the run is over,
            // this loop was told to stop, or the script of this call is to end. In other cases
            // only the pass is cut short and the loop continues.
            if (!Running())
                break;
            if (m_state.StopFOR) {
                // Cleared here so that an enclosing loop does not stop as well.
                m_state.StopFOR = false;
                return Next::Go;
            }
            if (!m_state.DeathLoc.isEmpty() && m_state.DeathLoc.sameAs(call.location))
                return Next::Leave;
        }
        // After a yield other code may have run, so the next pass goes through runStatements
        // again.
        checked = ++m_yieldCounter < YieldEvery;
        if (!checked) [[unlikely]]
            yieldNow();
    }
    return call.result.kind == ScriptResult::Kind::None ? Next::Go : Next::Leave;
}

ScriptInterpreter::Next ScriptInterpreter::runInnerBlock(uint32_t script, Call& call, bool checked)
{
    Level level(*this);
    // A block nested too deep is not run. Both callers here ignore the returned Next and look at
    // call.result instead.
    if (!levelFits(call.location))
        return Next::Go;
    return checked ? runChecked(scriptSpan(script), call) : runBlock(script, call);
}

ScriptInterpreter::Next ScriptInterpreter::doSelect(const Statement& s, Call& call)
{
    const bool texts = s.arg(1) == TextSelector;
    QByteArray textSelector;
    double numberSelector = 0;
    if (texts)
        textSelector = NewProcessString(s.arg(0));
    else
        numberSelector = NewMath(s.arg(0));
    if (!Running())
        return Next::Leave;
    // Case values and scripts stand in pairs from position 2; an odd count
    // leaves the else-script last.
    const bool hasElse = s.count % 2 == 1;
    bool ran = false;
    for (uint32_t i = 2; i + 1 < s.count; i += 2) {
        // Case values are evaluated one by one up to the first match; those after it are not
        // evaluated. Numbers must be exactly equal, texts equal apart from case.
        const bool match = texts ? compareText(NewProcessString(s.args[i]), textSelector) == 0
                                 : NewMath(s.args[i]) == numberSelector;
        if (match) {
            runInnerBlock(s.args[i + 1], call);
            ran = true;
            break;
        }
        statementTick();
    }
    if (!ran && hasElse) {
        runInnerBlock(s.args[s.count - 1], call);
        ran = true;
    }
    if (!Running())
        return Next::Leave;
    return ran && call.result.kind != ScriptResult::Kind::None ? Next::Leave : Next::Go;
}

void ScriptInterpreter::doWait(const Statement& s)
{
    const int32_t now = m_host.Ticks();
    // The clock was read before the operand is evaluated, so that time counts towards the wait.
    // The sum is made in double, where it cannot overflow an int32_t.
    const int32_t end = Numbers::toInt32(double(now) + NewMath(s.arg(0)));
    // A wait of 0 or less does not yield at all.
    while (Running() && m_host.Ticks() < end)
        m_host.Yield();
}

ScriptInterpreter::Next ScriptInterpreter::doOnTimer(const Statement& s, const Call& call)
{
    const int32_t interval = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    // Script and location are stored before the timer is set going, so its first firing finds
    // them.
    m_state.TimerScript = s.arg(1);
    m_state.TimerLoc = call.location;
    m_host.SetTimerMode(0);
    // Ticks become milliseconds: an interval of 60 gives about 1000.
    m_host.SetTimerPeriod(Numbers::toInt32(interval * MillisecondsPerTick));
    m_host.SetTimerMode(2);
    return Next::Go;
}

void ScriptInterpreter::doAdjustTimer(const Statement& s)
{
    // Only the period changes; the timer's script, location and mode stay as they are.
    m_host.SetTimerPeriod(Numbers::toInt32(NewMath(s.arg(0)) * MillisecondsPerTick));
}

void ScriptInterpreter::doStopTimer()
{
    m_host.SetTimerMode(0);
    m_state.TimerScript = 0;
}
