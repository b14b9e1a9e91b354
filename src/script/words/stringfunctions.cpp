/*
 * Looks up string functions by name and gives the argument kinds of their calls. Functions with
 * and without arguments are numbered apart, each from 0, so a number belongs to the table that
 * gave it. Names are compared whole, with the dollar sign and without trimming: "mid$" gives 3,
 * "MID" gives -1.
 */
#include "script/words/stringfunctions.h"

#include "script/words/signaturecode.h"
#include "script/words/wordtable.h"

#include <array>

namespace {

struct Function {
    const char* name;
    const char* forms;
};

// The position is the function number for both the name lookup and the signatures, so rows must
// keep their order. The size is written out, so a missing row would leave a null name at the end.
constexpr std::array<Function, 22> WithArguments = {{
    {"STR$", "N"},
    {"CHR$", "N"},
    {"SOCKETLISTEN$", "NN"},
    {"MID$", "SN|SNN"},
    {"LOWERCASE$", "S"},
    {"UPPERCASE$", "S"},
    {"TITLECASE$", "S"},
    {"TRIM$", "S"},
    {"LTRIM$", "S"},
    {"RTRIM$", "S"},
    {"PROMPT$", "S|SN"},
    {"NTHFIELD$", "SSN"},
    {"REPLACE$", "SSS"},
    {"REPLACEALL$", "SSS"},
    {"FONTNAME$", "N"},
    {"FILEREADLINE$", "N"},
    {"OPENFILE$", "S"},
    {"SAVEFILE$", "S"},
    {"FILETYPE$", "S"},
    {"FILECREATOR$", "S"},
    {"FILEREAD$", "NN"},
    {"SOCKETGROUPLISTEN$", "NNN|NNNN"},
}};

const WordTable& withArgumentsTable()
{
    static const WordTable table = [] {
        std::vector<WordTable::Entry> entries;
        for (size_t i = 0; i < WithArguments.size(); ++i)
            entries.push_back({WithArguments[i].name, int32_t(i)});
        return WordTable(entries);
    }();
    return table;
}

const WordTable& withoutArgumentsTable()
{
    static const WordTable table({
        {"WINDOWTITLE$", 0}, {"LONGDATE$", 1}, {"SHORTDATE$", 2}, {"LONGTIME$", 3},
        {"SHORTTIME$", 4}, {"SYSTEMFOLDER$", 5}, {"PREFERENCESFOLDER$", 6}, {"UPARROW$", 7},
        {"DOWNARROW$", 8}, {"LEFTARROW$", 9}, {"RIGHTARROW$", 10}, {"ESCKEY$", 11},
        {"SOCKETCMD$", 12}, {"SOCKETDATA$", 13}, {"KEY$", 14}, {"INPUT$", 15},
    });
    return table;
}

} // namespace

QList<QByteArray> StringFunctions::NamesWithParams()
{
    return withArgumentsTable().words();
}

QList<QByteArray> StringFunctions::NamesWithoutParams()
{
    return withoutArgumentsTable().words();
}

int32_t StringFunctions::StrFnParamsToNum(QByteArrayView name)
{
    return withArgumentsTable().numberOf(name);
}

int32_t StringFunctions::StrFnNoParamsToNum(QByteArrayView name)
{
    return withoutArgumentsTable().numberOf(name);
}

int32_t StringFunctions::GetNthParamTypeStrFn(uint32_t function, uint32_t position, uint32_t count)
{
    if (function >= WithArguments.size())
        return SignatureCode::CountRefused;
    // For MID$ (3) the count picks the form: count 3 has a number at position 2, count 2 refuses
    // that position, and count 1 fits no form.
    return SignatureCode::fromForms(WithArguments[function].forms, position, count);
}
