// The interpreter's block statements: IF, SELECT CASE, WAIT and the ON TIMER statements.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "player/interpreter/comparison.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"

#include <exception>

namespace {

constexpr uint32_t TextSelector = 1;
// A tick is a sixtieth of a second, so 60 ticks make about 1000 milliseconds.
constexpr double MillisecondsPerTick = 16.666666667;

// The framework's text comparison: its sign orders the texts, case aside.
int compareText(const QByteArray& a, const QByteArray& b)
{
    // Equal bytes need no decoding. Different bytes can still compare as 0, as "Door" and "DOOR"
    // do.
    if (a == b)
        return 0;
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
}

} // namespace

// The arguments are the left side, the comparison, the right side, the text or number marker, the
// script to run when it holds and, if there are six, the else-script. Script 0 stands for no
// else-script.
ScriptInterpreter::Next ScriptInterpreter::doGeneralIf(const Statement& s, Call& call)
{
    const uint32_t comparison = s.arg(1);
    const uint32_t thenScript = s.arg(4);
    const uint32_t elseScript = s.count == 6 ? s.arg(5) : 0;
    bool condition = false;
    if (s.args[3] == TextComparison) {
        const HeldTexts held(m_heldText);
        const QByteArray left = NewProcessString(s.arg(0));
        const QByteArray right = NewProcessString(s.arg(2));
        // The sign of the text comparison is tested against 0, so one set of comparison codes
        // serves both types: "a" < "B" holds because compareText gives a negative number and that
        // is below 0.
        condition = Comparison::holds(comparison, double(compareText(left, right)), 0.0);
    } else {
        const double left = NewMath(s.args[0]);
        if (!Running())
            return Next::Leave;
        condition = Comparison::holds(comparison, left, NewMath(s.args[2]));
    }
    if (!Running())
        return Next::Leave;
    if (!condition && elseScript < 1)
        return Next::Go;
    runInnerBlock(condition ? thenScript : elseScript, call);
    // What runInnerBlock returns is ignored on purpose of this test: a block that failed leaves no
    // result, so the script goes on after the IF, while a block that set a result makes the caller
    // leave too.
    return call.result.kind == ScriptResult::Kind::None ? Next::Go : Next::Leave;
}

// Runs a nested script one level deeper, through runChecked or runBlock as checked says. Running
// out of memory is passed on to the outer levels; other standard exceptions become Next::Stop,
// which doGeneralIf and doSelect do not look at.
ScriptInterpreter::Next ScriptInterpreter::runInnerBlock(uint32_t script, Call& call, bool checked)
{
    Level level(*this);
    if (!levelFits(call.location))
        return Next::Go;
    try {
        return checked ? runChecked(scriptSpan(script), call) : runBlock(script, call);
    } catch (const std::exception& error) {
        // A failure inside the block ends the block alone, quietly.
        if (outOfMemory(error))
            throw;
        return Next::Stop;
    }
}

// The selector is evaluated once. Case values are evaluated one by one until the first match, so
// those behind it are not evaluated and at most one block runs.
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
    // With seven arguments the pairs start at 2 and 4, and the loop ends at 6, where the
    // else-script stands. With six arguments the same two pairs are read and there is no
    // else-script.
    for (uint32_t i = 2; i + 1 < s.count; i += 2) {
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

// The clock is read before the argument is evaluated, so time spent evaluating counts towards the
// wait. From tick 1000, a wait of 60 ends at 1060; zero or a negative number does not wait at all.
void ScriptInterpreter::doWait(const Statement& s)
{
    const int32_t now = m_host.Ticks();
    const int32_t end = Numbers::toInt32(double(now) + NewMath(s.arg(0)));
    // The clock is asked again after each WaitUntil, so an early return does not cut the wait
    // short, and a script that has ended does not keep waiting.
    while (Running() && m_host.Ticks() < end)
        m_host.WaitUntil(end);
}

// The interval is evaluated first, so a script that ends there leaves the earlier timer as it was.
// The period is set between mode 0 and mode 2, and the location is stored with the script for when
// it runs.
ScriptInterpreter::Next ScriptInterpreter::doOnTimer(const Statement& s, const Call& call)
{
    const int32_t interval = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    m_state.TimerScript = s.arg(1);
    m_state.TimerLoc = call.location;
    m_screen.SetTimerMode(0);
    m_screen.SetTimerPeriod(Numbers::toInt32(interval * MillisecondsPerTick));
    m_screen.SetTimerMode(2);
    return Next::Go;
}

// Changes the period alone; script and mode stay. The fraction is scaled before the conversion, so
// 1.5 ticks give about 25 milliseconds, whereas doOnTimer first converts its interval to whole
// ticks.
void ScriptInterpreter::doAdjustTimer(const Statement& s)
{
    m_screen.SetTimerPeriod(Numbers::toInt32(NewMath(s.arg(0)) * MillisecondsPerTick));
}

void ScriptInterpreter::doStopTimer()
{
    m_screen.SetTimerMode(0);
    m_state.TimerScript = 0;
}
