/*
 * Rewrites script lines that use old command and function names, one line at a time, and joins the
 * lines again. The first word of a line is looked up in the command, timer and button tables, in
 * that order. Function names are replaced only in a line whose first word is in none of these, so
 * a line is changed by one kind of rule at most.
 */
#include "script/text/oldsyntaxconverter.h"

#include "script/text/scriptnormaliser.h"
#include "script/text/scripttext.h"

#include <optional>

namespace {

struct Rename {
    const char* oldWord;
    const char* newWord;
};

// Compared with the whole first word, so PLAY does not match a line that already starts with
// PLAYSOUND.
const Rename CommandRenames[] = {
    {"PLAY", "PLAYSOUND"}, {"INITSOCKET", "CREATESOCKET"}, {"SOCKCONNECT", "CONNECTSOCKET"},
    {"SOCKSENDCMD", "SOCKETSENDCMD"}, {"SOCKCLOSE", "CLOSESOCKET"}, {"KILLSOCK", "KILLSOCKET"},
    {"INITSPRITE", "CREATESPRITE"}, {"REINITSPRITE", "RECREATESPRITE"},
    {"SETSCALE", "SCALESPRITE"}, {"FILEOUT", "OPENOUTFILE"}, {"FILEOUTCLOSE", "CLOSEOUTFILE"},
    {"FILEIN", "OPENINFILE"}, {"FILEINCLOSE", "CLOSEINFILE"}, {"FILEDELETE", "DELETEFILE"},
    {"TITLEWINDOW", "SETWINDOWTITLE"}, {"SETMOVIE", "LOADMOVIE"}, {"STOPALERT", "CAUTIONALERT"},
};

// Applied only when the next word is TIMER, and the two words become one: "STOP TIMER 1" turns
// into "STOPTIMER 1".
const Rename TimerRenames[] = {
    {"STOP", "STOPTIMER"}, {"PAUSE", "PAUSETIMER"}, {"RESUME", "RESUMETIMER"},
};

// The old word implied a state that the new command takes as its last argument. An argument text
// normalised to "3" after HIDEBUTTON gives "SETBUTTONVISIBLE 3, FALSE".
struct ButtonForm {
    const char* oldWord;
    const char* command;
    const char* suffix;
};

const ButtonForm ButtonForms[] = {
    {"HIDEBUTTON", "SETBUTTONVISIBLE ", ", FALSE"},
    {"SHOWBUTTON", "SETBUTTONVISIBLE ", ", TRUE"},
    {"ENABLEBUTTON", "SETBUTTONENABLED ", ", TRUE"},
    {"DISABLEBUTTON", "SETBUTTONENABLED ", ", FALSE"},
};

// The parenthesis belongs to the name, so the same word without one directly after it is left
// alone.
const Rename FunctionRenames[] = {
    {"ISSOUNDPLAYING(", "SOUNDPLAYING("},
    {"ISSPRITEVALID(", "SPRITEVALID("},
    {"SOCKLISTEN$(", "SOCKETLISTEN$("},
};

// Only a blank ends a word, and a text that starts with one gives an empty word. Exactly one blank
// may therefore stand between STOP and TIMER.
QByteArrayView wordAt(QByteArrayView text)
{
    const qsizetype blank = text.indexOf(' ');
    return blank < 0 ? text : text.first(blank);
}

// The argument text normalised, then whatever of the argument text as
// written follows it (its trailing comment). Where normalising changed the
// text itself, the argument text without its comment stands in for it.
QByteArray buttonArguments(QByteArrayView arguments, QByteArrayView suffix)
{
    QByteArray normalised = ScriptNormaliser::OptimizeScript(arguments);
    qsizetype found = arguments.indexOf(normalised);
    if (found < 0) {
        normalised = ScriptText::trimmed(ScriptNormaliser::StripCommentsFromLine(arguments)).toByteArray();
        found = arguments.indexOf(normalised);
    }
    QByteArray result = normalised;
    // The suffix goes before the remaining text; at the very end of the line it would become part
    // of a trailing comment.
    result.append(suffix);
    result.append(arguments.sliced(found + normalised.size()));
    return result;
}

// Each old name in turn, every occurrence replaced in one pass over the line.
QByteArray renameFunctions(QByteArrayView line, bool& found)
{
    QByteArray result = line.toByteArray();
    for (const Rename& rename : FunctionRenames) {
        const QByteArrayView oldName(rename.oldWord);
        qsizetype at = ScriptText::indexOfIgnoringCase(result, oldName);
        if (at < 0)
            continue;
        found = true;
        QByteArray renamed;
        renamed.reserve(result.size());
        qsizetype copied = 0;
        // Both at and copied are positions in result, which stays unchanged during the pass. The
        // new text grows in renamed, where positions shift because the names differ in length.
        for (; at >= 0; at = ScriptText::indexOfIgnoringCase(result, oldName, copied)) {
            renamed.append(QByteArrayView(result).sliced(copied, at - copied));
            renamed.append(rename.newWord);
            copied = at + oldName.size();
        }
        renamed.append(QByteArrayView(result).sliced(copied));
        // The next old name is searched for in the text already renamed.
        result = std::move(renamed);
    }
    return result;
}

// The converted line, or no value when the line stays as it is.
std::optional<QByteArray> convertLine(QByteArrayView line)
{
    // Indentation, first word and rest together make up the whole line, so replacing the word
    // alone keeps the spacing and whatever follows.
    const QByteArrayView body = ScriptText::leftTrimmed(line);
    const QByteArrayView indentation = line.first(line.size() - body.size());
    const QByteArrayView first = wordAt(body);
    const QByteArrayView rest = body.sliced(first.size());

    QByteArray result = indentation.toByteArray();
    for (const Rename& rename : CommandRenames) {
        if (ScriptText::equalsIgnoringCase(first, rename.oldWord)) {
            result.append(rename.newWord);
            result.append(rest);
            return result;
        }
    }
    for (const Rename& rename : TimerRenames) {
        if (ScriptText::equalsIgnoringCase(first, rename.oldWord)) {
            // With nothing after the word there is no blank to step over, and sliced(1) would
            // reach past the end of the empty view.
            if (rest.isEmpty())
                return std::nullopt;
            const QByteArrayView second = wordAt(rest.sliced(1));
            if (!ScriptText::equalsIgnoringCase(second, "TIMER"))
                return std::nullopt;
            result.append(rename.newWord);
            result.append(rest.sliced(1 + second.size()));
            return result;
        }
    }
    for (const ButtonForm& form : ButtonForms) {
        if (ScriptText::equalsIgnoringCase(first, form.oldWord)) {
            result.append(form.command);
            result.append(buttonArguments(rest, form.suffix));
            return result;
        }
    }
    // Takes the whole line, indentation included, so result is not used from here on.
    bool found = false;
    QByteArray renamed = renameFunctions(line, found);
    if (!found)
        return std::nullopt;
    return renamed;
}

} // namespace

// The flag is set on a change but never cleared, so the caller must start it as false and can pass
// the same one for several scripts.
QByteArray OldSyntaxConverter::FixOldCommands(QByteArrayView script, bool& converted)
{
    const QList<QByteArrayView> lines = ScriptText::lines(script);
    QList<QByteArray> result;
    result.reserve(lines.size());
    for (const QByteArrayView line : lines) {
        std::optional<QByteArray> changed = convertLine(line);
        if (changed) {
            converted = true;
            result.append(std::move(*changed));
        } else {
            // Each line read adds exactly one line to the result, so the line count stays the
            // same.
            result.append(line.toByteArray());
        }
    }
    return ScriptText::joinLines(result);
}
