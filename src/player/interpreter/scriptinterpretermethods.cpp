// The interpreter's user methods: binding arguments and running a method's script.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/textfunctions.h"
#include "script/tables/compiledtables.h"

// Runs user methods: argument values are stored in the method's parameter variables, the compiled
// script runs, and its result is turned into the type the caller wants. Parameters are ordinary
// variables with no saved copies, so a method that calls itself overwrites its own. Arguments are
// evaluated and stored one at a time, so a later argument already sees the earlier parameters' new
// values. If binding fails, the error is shown, a null pointer comes back and the script is not
// run.
const QVMethod* ScriptInterpreter::bindArguments(uint32_t number, std::span<const uint32_t> arguments,
                                                 const char* operation)
{
    // A number that names no method fails in the statement that asked for
    // it, before any binding.
    const QVMethod& method = methodAt(number);
    // The values go to the parameter variables, which the budget counts.
    const HeldTexts held(m_heldText);
    try {
        for (size_t i = 0; i < arguments.size(); ++i) {
            // Surplus arguments are an error, but missing ones are not: their parameters keep the
            // values they had. Three arguments for a method of two bind the first two, then fail
            // with "Argument 3 of 2".
            if (i >= method.ParamsArr.size())
                throw OutOfBoundsException(QStringLiteral("Argument %1 of %2").arg(i + 1).arg(method.ParamsArr.size()));
            const uint32_t parameter = method.ParamsArr[i];
            const Operand& p = operandAt(parameter);
            if (p.kind == CompiledTables::StringVariable) {
                NewSetStringVariable(parameter, arguments[i]);
            } else {
                // Evaluated before the variable is looked up, since the argument may run a script
                // that changes variables.
                const double value = NewMath(arguments[i]);
                numberVariable(p.value) = value;
                updateRow(p.value, 0);
            }
            statementTick();
        }
        return &method;
    } catch (const std::exception& error) {
        ShowError(m_state.ScriptLocation, 0,
                  DialogTools::ErrorToString(error) + QStringLiteral(" (QVMethod.%1)").arg(QLatin1String(operation)));
        return nullptr;
    }
}

ScriptResult ScriptInterpreter::runMethodScript(uint32_t number, const QVMethod& method, VXGLGraphics* graphics)
{
    const RunLocation& location = methodLocation(number);
    // Method numbers start at 1, the table at 0.
    const QuickReturn quick = m_quickReturns[number - 1];
    ScriptResult result;
    // The short way evaluates one operand instead of running the script. It needs an entry made
    // for the script the method has now, room for another level and no stop at this location;
    // otherwise the script runs in full.
    if (quick.operand == NoQuickReturn || quick.script != method.compiledScript || !levelRoom()
        || stopsAt(location)) {
        result = runNested(method.compiledScript, location, graphics);
    } else if (!cancelledAt(location)) {
        // As the general path, which notices the user ending the game first.
        result.number = this->number(m_operands[quick.operand], quick.operand);
        result.kind = ScriptResult::Kind::Number;
    }
    // Cleared only while the run goes on; after an ending, the place stays recorded.
    if (Running())
        m_state.DeathLoc.clear();
    return result;
}

void ScriptInterpreter::Run(uint32_t method, std::span<const uint32_t> arguments, VXGLGraphics* graphics)
{
    if (const QVMethod* bound = bindArguments(method, arguments, "Run"))
        runMethodScript(method, *bound, graphics);
}

// The result is an integer, so a method used in a math expression never yields a fraction. Text is
// read as a number, and a script without a value, a failed binding or an ended run gives 0.
int32_t ScriptInterpreter::RunNumber(uint32_t method, std::span<const uint32_t> arguments)
{
    const QVMethod* bound = bindArguments(method, arguments, "RunNumber");
    if (!bound)
        return 0;
    const ScriptResult result = runMethodScript(method, *bound, nullptr);
    if (!Running())
        return 0;
    switch (result.kind) {
    case ScriptResult::Kind::Number: return Numbers::toInt32(result.number);
    case ScriptResult::Kind::Text: return Numbers::toInt32(TextFunctions::Val(result.text));
    default: return 0;
    }
}

// The counterpart of RunNumber: a number result is formatted as text, and a missing value or an
// ended run gives empty text.
QByteArray ScriptInterpreter::RunString(uint32_t method, std::span<const uint32_t> arguments)
{
    const QVMethod* bound = bindArguments(method, arguments, "RunString");
    if (!bound)
        return {};
    ScriptResult result = runMethodScript(method, *bound, nullptr);
    if (!Running())
        return {};
    switch (result.kind) {
    // A member is not moved out on return by itself, so the move is explicit and result is not
    // const.
    case ScriptResult::Kind::Text: return std::move(result.text);
    case ScriptResult::Kind::Number: return TextFunctions::GoodStr(result.number);
    default: return {};
    }
}
