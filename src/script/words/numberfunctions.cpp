/*
 * Looks up number functions by name and gives the argument kinds of their calls. Functions without
 * and with arguments have separate tables and separate numberings, so a number has a meaning only
 * together with the table that gave it: SOUNDPLAYING is 14 in the first and 2 in the second. For
 * calls with arguments, the number from NumFnParamsToNum indexes the row whose forms
 * SignatureCode::fromForms reads.
 */
#include "script/words/numberfunctions.h"

#include "script/text/scripttext.h"
#include "script/words/signaturecode.h"
#include "script/words/wordtable.h"

#include <iterator>
#include <vector>

namespace {

const WordTable& withoutArguments()
{
    static const WordTable table({
        {"SHIFTKEY", 0}, {"TICKS", 1}, {"MOUSEX", 2}, {"MOUSEY", 3}, {"MOUSEDOWN", 4},
        {"WINDOWTOP", 5}, {"WINDOWLEFT", 6}, {"WINDOWWIDTH", 7}, {"WINDOWHEIGHT", 8},
        {"SCREENCOUNT", 9}, {"CURRENTCARD", 10}, {"OPTIONKEY", 11}, {"COMMANDKEY", 12},
        {"CONTROLKEY", 13}, {"SOUNDPLAYING", 14}, {"SOCKETID", 15}, {"SOCKETERROR", 16},
        {"RECENTCARD", 17}, {"PROMPTCANCELLED", 18}, {"CLICKNUM", 19}, {"PI", 20},
    });
    return table;
}

struct FunctionRow {
    const char* name;   // null for the nameless COUNTARRAY of a string array
    const char* forms;  // as read by SignatureCode::fromForms; null: no form
};

// Indexed by function number.
const FunctionRow WithArguments[] = {
    {"ROUND", "N"}, {"RANDOM", "N"}, {"SOUNDPLAYING", "S"}, {"SQRT", "N"}, {"SIN", "N"},
    {"SCREENDEPTH", "N"}, {"SPRITEVALID", "N"}, {"SPRITEWIDTH", "N"}, {"SPRITEHEIGHT", "N"},
    {"SPRITESCALE", "N"}, {"SPRITEXREPEAT", "N"}, {"SPRITEYREPEAT", "N"},
    {"SPRITEYSCALE", "N"}, {"SPRITEX", "N"}, {"SPRITEY", "N"}, {"SPRITEFADE", "N"},
    {"SPRITESTOUCHING", "NN"}, {"SPRITETOUCHINGXY", "NNN"}, {"VAL", "S"},
    {"PROMPT", "S|SN"}, {"POW", "NN"}, {"MAX", "NN"}, {"MIN", "NN"}, {"MOD", "NN"},
    {"ABS", "N"}, {"ASC", "S"}, {"COS", "N"}, {"CEIL", "N"}, {"COUNTARRAY", "A"},
    {"COUNTFIELDS", "SS"}, {"FILEEXISTS", "S"}, {"FILEDATALENGTH", "S"}, {"FLOOR", "N"},
    {nullptr, nullptr}, {"TAN", "N"}, {"LEN", "S"}, {"INSTR", "SS|NSS"},
    {"SPRITEXSCALE", "N"}, {"SOCKETCONNECTED", "N"}, {"SOCKETEXISTS", "N"},
    {"STRINGWIDTH", "SSN"}, {"PROMPTCHOICES", "S$|S$N"}, {"SPRITEMASKATXY", "NNN"},
};

// A row's position is its function number, so an inserted or dropped row would renumber those
// after it; this catches a changed count, though not two swapped rows. CountArray (28) and
// CountStringArray (33) rely on these positions.
static_assert(std::size(WithArguments) == 43);

const WordTable& withArguments()
{
    static const WordTable table = [] {
        std::vector<WordTable::Entry> entries;
        for (size_t number = 0; number < std::size(WithArguments); ++number) {
            // Row 33 has no name and is left out of the lookup, but the counter still passes it,
            // so TAN keeps number 34.
            if (WithArguments[number].name)
                entries.push_back({WithArguments[number].name, int32_t(number)});
        }
        return WordTable(entries);
    }();
    return table;
}

} // namespace

int32_t NumberFunctions::NumFnNoParamsToNum(QByteArrayView name)
{
    return withoutArguments().numberOf(ScriptText::trimmed(name));
}

QList<QByteArray> NumberFunctions::NamesWithoutParams()
{
    return withoutArguments().words();
}

QList<QByteArray> NumberFunctions::NamesWithParams()
{
    return withArguments().words();
}

int32_t NumberFunctions::NumFnParamsToNum(QByteArrayView name)
{
    return withArguments().numberOf(name);
}

int32_t NumberFunctions::GetNthParamTypeNumFn(uint32_t function, uint32_t position, uint32_t count)
{
    // Must come before fromForms, because a string_view cannot be made from the null forms of row
    // 33. A lookup's -1 passed as unsigned is out of range and refused as well.
    if (function >= std::size(WithArguments) || WithArguments[function].forms == nullptr)
        return SignatureCode::CountRefused;
    if (count == 0)
        return SignatureCode::CountRefused;
    return SignatureCode::fromForms(WithArguments[function].forms, position, count);
}
