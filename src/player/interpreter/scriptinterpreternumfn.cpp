// The interpreter's number functions.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/core/runtimeexception.h"
#include "player/interpreter/functionarguments.h"
#include "player/stdlib/functionservices.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/mathfunctions.h"
#include "player/interpreter/soundcommands.h"
#include "player/interpreter/spritequeries.h"
#include "player/stdlib/textfunctions.h"
#include "script/words/numberfunctions.h"
#include "script/tables/scriptvariables.h"

#include <algorithm>
#include <cmath>

namespace {

// Codes of the number functions with arguments that this file carries out.
enum NumberCode : uint32_t {
    // These values are also bit positions in SingleForm and ListForm below, so they must stay
    // under 64 and agree with the numbers written there.
    Round = 0,
    Random = 1,
    Sqrt = 3,
    Sin = 4,
    ScreenDepth = 5,
    Val = 18,
    Prompt = 19,
    Pow = 20,
    Max = 21,
    Min = 22,
    Mod = 23,
    Abs = 24,
    Asc = 25,
    Cos = 26,
    Ceil = 27,
    CountFields = 29,
    Floor = 32,
    Tan = 34,
    Len = 35,
    InStr = 36,
    StringWidth = 40,
    PromptChoices = 41,
};

// Packs a set of codes into one integer, a bit for each: codes({0, 1, 3}) is 1 + 2 + 8 = 11. As
// the sets are constexpr, a code of 64 or more stops the build instead of shifting too far.
constexpr uint64_t codes(std::initializer_list<uint32_t> list)
{
    uint64_t mask = 0;
    for (uint32_t code : list)
        mask |= uint64_t(1) << code;
    return mask;
}

// The codes taken with one argument operand, and those taken with a parameter list.
constexpr uint64_t SingleForm = codes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 24, 25, 26,
                                       27, 30, 31, 32, 34, 35, 37, 38, 39});
// Code 19, Prompt, stands in both sets because it may have one argument or a list.
constexpr uint64_t ListForm = codes({16, 17, 19, 20, 21, 22, 23, 29, 36, 40, 41, 42});

// The size test has to come first, since shifting a 64-bit value by 64 or more is undefined. With
// code 21, for example, ListForm answers true and SingleForm false.
bool takes(uint64_t form, uint32_t code)
{
    return code < 64 && (form & (uint64_t(1) << code)) != 0;
}

} // namespace

double ScriptInterpreter::NumFnWithParams(uint32_t code, uint32_t argumentOperand)
{
    // The arithmetic that loops call most, straight from the operands; the
    // forms the general path would refuse or treat otherwise take that path.
    // (Two-argument arithmetic comes decoded: see pairFunction.)
    switch (code) {
    case Abs:
    case Floor:
    case Ceil:
    case Sqrt:
        // A list is left to numberFunction, which refuses it for these four codes with a type
        // mismatch.
        if (operandAt(argumentOperand).kind != CompiledTables::ParameterList) {
            const double a = NewMath(argumentOperand);
            // Only the four codes above get here, so the default is Sqrt; a negative argument
            // gives NaN, not an error. Floor and Ceil go by direction, not towards zero: -2.5
            // becomes -3 and -2.
            switch (code) {
            case Abs: return std::abs(a);
            case Floor: return std::floor(a);
            case Ceil: return std::ceil(a);
            default: return std::sqrt(a);
            }
        }
        break;
    default: break;
    }
    return numberFunction(code, argumentOperand);
}

// Prepares calls of the four two-argument functions, so that running them needs no parameter list.
// The operands, their count and the number literals must be loaded first. It sets o.pair where a
// call is decoded and does not touch it elsewhere, so it expects freshly loaded operands.
void ScriptInterpreter::decodePairFunctions()
{
    m_pairs.clear();
    for (Operand& o : m_operands) {
        // A pointer outside the operand table is passed over here; the call stays undecoded and
        // takes the general path when it is run.
        if (o.kind != CompiledTables::NumberFunctionCall || o.pointer >= m_operandCount)
            continue;
        if (o.value != Mod && o.value != Pow && o.value != Max && o.value != Min)
            continue;
        // A list of two or more: the first two are the arguments.
        const std::span<const uint32_t> list = ParameterList(o.pointer);
        // Too short to be a pair, so this call stays with the general path as well.
        if (list.size() < 2)
            continue;
        const PairOperation operation = o.value == Mod ? PairOperation::Mod
            : o.value == Pow                           ? PairOperation::Pow
            : o.value == Max                           ? PairOperation::Max
                                                       : PairOperation::Min;
        Pair pair{list[0], list[1], operation};
        // A literal divisor can't change during a run, so its modulus is worked out once here. The
        // index is tested before the operand is read, because list entries have not been checked;
        // a bad one stays a plain Mod and is dealt with on evaluation.
        if (operation == PairOperation::Mod && list[1] < m_operandCount
            && m_operands[list[1]].kind == CompiledTables::NumberLiteral) {
            pair.operation = PairOperation::ModLiteral;
            pair.modulus = MathFunctions::Modulus(Numbers::toInt32(m_numberLiterals[m_operands[list[1]].value]));
        }
        m_pairs.push_back(pair);
        // Taken after the push, so the first pair has number 1 and 0 is left to mean that the call
        // is not decoded. Readers of m_pairs subtract 1.
        o.pair = uint32_t(m_pairs.size());
    }
}

bool ScriptInterpreter::quietFunction(const Operand& o) const
{
    // The calls carried out without the general path, on quiet arguments.
    if (o.kind != CompiledTables::NumberFunctionCall || o.pointer >= m_operandCount)
        return false;
    const Operand& argument = m_operands[o.pointer];
    if (o.pair) {
        // Both indexes are tested because decoding stores them unchecked.
        const Pair pair = m_pairs[o.pair - 1];
        return pair.first < m_operandCount && pair.second < m_operandCount && m_operands[pair.first].quiet
            && m_operands[pair.second].quiet;
    }
    switch (o.value) {
    case Abs:
    case Floor:
    case Ceil:
    case Sqrt: return argument.quiet;
    default: return false;
    }
}

// The general path: it checks that the function was given the form of arguments it takes, then
// evaluates them as the function asks for them. That lets a case stop between two arguments when
// the first one has ended the run.
double ScriptInterpreter::numberFunction(uint32_t code, uint32_t argumentOperand)
{
    // COUNTARRAY's argument is the array's own index, not an operand.
    if (code == uint32_t(NumberFunctions::CountArray))
        return double(numberArray(argumentOperand).size());
    if (code == uint32_t(NumberFunctions::CountStringArray))
        return double(stringArray(argumentOperand).size());

    FunctionArguments args(*this, argumentOperand);
    // A parameter list stands for its elements; any other operand for itself.
    const bool list = args.count() != 1 || args.operand(0) != argumentOperand;
    // Refuses Max with a single plain operand, Abs with a list, and any code that is in neither
    // set, before an argument is evaluated by the switch.
    if (!takes(list ? ListForm : SingleForm, code))
        throw TypeMismatchException();
    switch (code) {
    case Round: return MathFunctions::Round(args.number(0));
    case Random: {
        // The draw comes before the argument's evaluation.
        const double draw = FunctionServices::Rnd();
        return MathFunctions::Random(draw, args.number(0));
    }
    case Sqrt: return std::sqrt(args.number(0));
    case Sin: return MathFunctions::Sin(args.number(0));
    case Cos: return MathFunctions::Cos(args.number(0));
    case Tan: return MathFunctions::Tan(args.number(0));
    case Abs: return std::abs(args.number(0));
    case Ceil: return std::ceil(args.number(0));
    case Floor: return std::floor(args.number(0));
    case Pow: {
        // The first argument goes into a local because C++ does not fix the order in which the
        // arguments of one call are evaluated. Both may run scripts, so the order must be left to
        // right; Max, Min, InStr and others below do the same.
        const double a = args.number(0);
        return std::pow(a, args.number(1));
    }
    case Max: {
        const double a = args.number(0);
        // If the comparison fails, std::max gives its first value, so the order matters with NaN:
        // (5, NaN) gives 5 and (NaN, 5) gives NaN.
        return std::max(a, args.number(1));
    }
    case Min: {
        const double a = args.number(0);
        return std::min(a, args.number(1));
    }
    case Mod: {
        // Both sides become integers before the division, so fractions play no part in the
        // remainder.
        const int32_t p = Numbers::toInt32(args.number(0));
        return MathFunctions::Mod(p, Numbers::toInt32(args.number(1)));
    }
    case ScreenDepth: {
        // Scripts count screens from 1 and the service from 0, so script screen 1 asks for screen
        // 0.
        const int32_t screen = Numbers::toInt32(args.number(0) - 1);
        if (!Running())
            return 0;
        if (const std::optional<int> depth = FunctionServices::ScreenDepth(screen))
            return *depth;
        State().DeathLoc = State().ScriptLocation;
        // The 1 is added back in 64 bits, since the largest 32-bit value plus 1 would overflow.
        ShowError(QStringLiteral("Invalid screen number: ") + QString::number(int64_t(screen) + 1));
        return 0;
    }
    case Val: return TextFunctions::Val(args.text(0));
    case Asc: return TextFunctions::Asc(args.text(0));
    case Len: return TextFunctions::Len(args.text(0));
    case CountFields: {
        const QByteArray text = args.text(0);
        // Keeps the second argument from being evaluated once the first has ended the run.
        if (!Running())
            return 0;
        return TextFunctions::CountFields(text, args.text(1));
    }
    case InStr: {
        // With three arguments the start position comes first and shifts the two texts by one;
        // otherwise the search is given start 0.
        if (args.count() == 3) {
            const int32_t start = Numbers::toInt32(args.number(0));
            const QByteArray text = args.text(1);
            return TextFunctions::InStr(start, text, args.text(2));
        }
        const QByteArray text = args.text(0);
        return TextFunctions::InStr(0, text, args.text(1));
    }
    case StringWidth: {
        // The three arguments are evaluated before the length is tested, so their side effects
        // happen even if the text is then refused.
        const QByteArray text = args.text(0);
        const QByteArray font = args.text(1);
        const int32_t size = Numbers::toInt32(args.number(2));
        // Measuring takes time in proportion to the text: a longer one than
        // this is refused as a value that does not fit.
        if (text.size() > TextFunctions::MeasuredBytes)
            valuesExhausted();
        return TextFunctions::StringWidth(text, QString::fromUtf8(font), size);
    }
    case 30: // FILEEXISTS
    case 31: return fileNumberFunction(code, args); // FILEDATALENGTH
    case 38: // SOCKETCONNECTED
    case 39: return socketNumberFunction(code, args); // SOCKETEXISTS
    // The sound and sprite queries are handed the operand itself, not args. Reading args here as
    // well could run a script in the argument twice.
    case 2: return SoundCommands(*this).Playing(argumentOperand);
    case SpriteQueries::SpriteValid:
    case SpriteQueries::SpriteWidth:
    case SpriteQueries::SpriteHeight:
    case SpriteQueries::SpriteScale:
    case SpriteQueries::SpriteXRepeat:
    case SpriteQueries::SpriteYRepeat:
    case SpriteQueries::SpriteYScale:
    case SpriteQueries::SpriteX:
    case SpriteQueries::SpriteY:
    case SpriteQueries::SpriteFade:
    case SpriteQueries::SpriteXScale: return SpriteQueries(*this).Field(code, argumentOperand);
    case SpriteQueries::SpritesTouching: return SpriteQueries(*this).Touching(argumentOperand);
    case SpriteQueries::SpriteTouchingXY: return SpriteQueries(*this).TouchingXY(argumentOperand);
    case SpriteQueries::SpriteMaskAtXY: return SpriteQueries(*this).MaskAtXY(argumentOperand);
    // Receives either a single argument or a list, since both forms let this code through.
    case Prompt: return promptNumber(args);
    case PromptChoices: return promptChoices(args);
    default:
        return 0;
    }
}

// These codes are numbered apart from those of functions with arguments: 1 is the tick count here
// and Random there. Values are read at the moment of the call, so two calls in one expression may
// differ.
double ScriptInterpreter::NumFnNoParams(uint32_t code)
{
    // Tests one bit of the modifier set, so a key counts as held even when others are held with
    // it.
    const auto key = [](Qt::KeyboardModifier modifier) {
        return (Platform::keyboardModifiers() & modifier) ? 1.0 : 0.0;
    };
    switch (code) {
    case 0: return key(Qt::ShiftModifier);
    case 1: return Host().Ticks();
    case 2: return Screen().MouseX();
    case 3: return Screen().MouseY();
    case 4: return FunctionServices::MouseDown() ? 1 : 0;
    case 5: return Screen().WindowTop();
    case 6: return Screen().WindowLeft();
    case 7: return Screen().WindowWidth();
    case 8: return Screen().WindowHeight();
    case 9: return FunctionServices::ScreenCount();
    case 10: return State().card;
    // Option is Alt; Command and Control are both Ctrl, the key that PC
    // programs use for Command and the key a PC keyboard names Control.
    case 11: return key(Qt::AltModifier);
    case 12:
    case 13: return key(Qt::ControlModifier);
    case 14: return Host().IsSoundPlaying() ? 1 : 0;
    case 15: return State().SocketID;
    case 16: return State().SocketError;
    case 17: return State().RecentCard;
    case 18: return State().PromptCancelled;
    case 19: return State().ClickNum;
    case 20: return 3.141592653589793;
    // An unknown code gives 0 here, whereas numberFunction throws for a code it does not take.
    default: return 0;
    }
}
