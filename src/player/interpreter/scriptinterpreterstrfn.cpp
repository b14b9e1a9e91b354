// The interpreter's string functions.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "player/interpreter/functionarguments.h"
#include "player/stdlib/functionservices.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/textfunctions.h"

#include <QLocale>

namespace {

// Codes of the string functions with arguments.
enum StringCode : uint32_t {
    // The code reaches StrFnWithParams as a plain number, so these values must stay fixed.
    // StrFnNoParams has a numbering of its own, where 1 is a date and not Chr.
    Str = 0,
    Chr = 1,
    SocketListen = 2,
    Mid = 3,
    Lowercase = 4,
    Uppercase = 5,
    Titlecase = 6,
    Trim = 7,
    LTrim = 8,
    RTrim = 9,
    Prompt = 10,
    NthField = 11,
    Replace = 12,
    ReplaceAll = 13,
    FontName = 14,
    FileReadLine = 15,
    OpenFile = 16,
    SaveFile = 17,
    FileType = 18,
    FileCreator = 19,
    FileRead = 20,
    SocketGroupListen = 21,
};

// Only shows the box; the caller then returns an empty text.
void unknownCode(uint32_t code)
{
    DialogTools::MsgBox(QStringLiteral("FATAL Scripting Error. Report to Wendry immediately.\n\nCommand: ")
                        + QString::number(code));
}

// Date or time in the system's format, as UTF-8: codes 1 and 2 give the long and short date, 3 and
// 4 the long and short time. StrFnNoParams sends no other code, so default stands for 4.
QByteArray dateText(uint32_t code)
{
    const QDateTime now = FunctionServices::Now();
    const QLocale locale = QLocale::system();
    switch (code) {
    case 1: return locale.toString(now.date(), QLocale::LongFormat).toUtf8();
    case 2: return locale.toString(now.date(), QLocale::ShortFormat).toUtf8();
    case 3: return locale.toString(now.time(), QLocale::LongFormat).toUtf8();
    default: return locale.toString(now.time(), QLocale::ShortFormat).toUtf8();
    }
}

} // namespace

// Evaluates the arguments from left to right and hands them to the text, file, socket or prompt
// functions. In the list branch Running() is asked after each argument evaluated here, so that
// nothing more is evaluated once the run has ended; the result is then empty.
QByteArray ScriptInterpreter::StrFnWithParams(uint32_t code, uint32_t argumentOperand)
{
    FunctionArguments args(*this, argumentOperand);
    // A parameter list stands for its elements; any other operand for itself.
    const bool list = args.count() != 1 || args.operand(0) != argumentOperand;
    // A list of one element also has count 1; only operand(0) differing from argumentOperand tells
    // it from a plain operand.
    if (list) {
        switch (code) {
        case Mid: {
            const QByteArray text = args.text(0);
            if (!Running())
                return {};
            const int32_t start = Numbers::toInt32(args.number(1));
            if (!Running())
                return {};
            // The length is optional: with 2 arguments it is not evaluated.
            if (args.count() != 3)
                return TextFunctions::Mid(text, start);
            const int32_t length = Numbers::toInt32(args.number(2));
            if (!Running())
                return {};
            return TextFunctions::Mid(text, start, length);
        }
        case NthField: {
            const QByteArray text = args.text(0);
            if (!Running())
                return {};
            const QByteArray separator = args.text(1);
            if (!Running())
                return {};
            const int32_t n = Numbers::toInt32(args.number(2));
            if (!Running())
                return {};
            return TextFunctions::NthField(text, separator, n);
        }
        case Replace:
        case ReplaceAll: {
            const QByteArray source = args.text(0);
            if (!Running())
                return {};
            const QByteArray old = args.text(1);
            if (!Running())
                return {};
            const QByteArray replacement = args.text(2);
            if (!Running())
                return {};
            if (code == Replace)
                return TextFunctions::Replace(source, old, replacement);
            // Every match takes at least a byte: count them only when that
            // bound does not already fit.
            const qint64 most = qint64(source.size()) * (1 + replacement.size());
            // A source of 1000 bytes and a replacement of 9 give a bound of 10000. If that exceeds
            // the room and old occurs 20 times, CountFields gives 21 and needTextRoom is asked for
            // 1000 + 20 * 9 = 1180. The bytes of the replaced matches are not taken off, so this
            // is still an upper bound.
            if (most > State().Variables.Budget.room() && !old.isEmpty())
                needTextRoom(source.size()
                             + qint64(TextFunctions::CountFields(source, old) - 1) * replacement.size());
            return TextFunctions::ReplaceAll(source, old, replacement);
        }
        case FileRead: return fileStringFunction(code, args);
        case SocketListen:
        case SocketGroupListen: return socketStringFunction(code, args);
        case Prompt: return promptText(args);
        default:
            unknownCode(code);
            return {};
        }
    }
    // One plain operand from here on; a code that needs more, such as Mid, falls to default.
    switch (code) {
    case Str: return TextFunctions::GoodStr(args.number(0));
    case Chr: return TextFunctions::Chr(Numbers::toInt32(args.number(0)));
    case Lowercase: return TextFunctions::Lowercase(args.text(0));
    case Uppercase: return TextFunctions::Uppercase(args.text(0));
    case Titlecase: return TextFunctions::Titlecase(args.text(0));
    case Trim: return TextFunctions::Trim(args.text(0));
    case LTrim: return TextFunctions::LTrim(args.text(0));
    case RTrim: return TextFunctions::RTrim(args.text(0));
    case FontName: {
        const int32_t n = Numbers::toInt32(args.number(0));
        const QStringList fonts = Platform::installedFonts();
        // Font numbers count from 1: with 40 fonts, 1 to 40 are valid and 0 or 41 is an error.
        if (n >= 1 && n <= fonts.size())
            return fonts[n - 1].toUtf8();
        ShowError(QStringLiteral("Invalid font number: ") + QString::number(n));
        return {};
    }
    case Prompt: return promptText(args);
    case FileReadLine:
    case OpenFile:
    case SaveFile:
    case FileType:
    case FileCreator: return fileStringFunction(code, args);
    default:
        unknownCode(code);
        return {};
    }
}

// Nothing is evaluated here, so Running() is not asked. An unknown code gives an empty text
// without the message box of StrFnWithParams.
QByteArray ScriptInterpreter::StrFnNoParams(uint32_t code)
{
    switch (code) {
    case 0: return Screen().WindowTitle().toUtf8();
    case 1:
    case 2:
    case 3:
    case 4: return dateText(code);
    case 5: return FunctionServices::SystemFolder().toUtf8();
    case 6: return FunctionServices::PreferencesFolder().toUtf8();
    // The arrow keys and Escape as the key texts that Key Down leaves.
    case 7: return QByteArray(1, char(30));
    case 8: return QByteArray(1, char(31));
    case 9: return QByteArray(1, char(28));
    case 10: return QByteArray(1, char(29));
    case 11: return QByteArray(1, char(27));
    // These texts are returned by value, so one already handed out stays as it was when the state
    // changes.
    case 12: return State().SocketCmdID;
    case 13: return State().SocketCmdDATA;
    case 14: return State().KeyDownKey;
    case 15: return State().InputInput;
    default: return {};
    }
}
