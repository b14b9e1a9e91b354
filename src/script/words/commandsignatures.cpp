/*
 * Answers which kind of argument a command expects at one position. Numbers up to UserMethodBase
 * index a table of form strings that SignatureCode::fromForms reads, while larger numbers take the
 * kind from the user method's own parameter list through the caller's classifier. The number is
 * sorted into these ranges first, because only 0 to UserMethodBase are valid table indexes.
 */
#include "script/words/commandsignatures.h"

#include "model/project/qvmethod.h"
#include "script/words/commandwords.h"
#include "script/words/signaturecode.h"

#include <array>

namespace {

// Sentinels of the table besides the forms of SignatureCode::fromForms.
constexpr const char* None = nullptr;
constexpr const char* Unchecked = "*";

// Built once, on the first call. Rows start as None, so a number that no line below sets, such as
// 0 or 19, answers NoSignature; an empty string instead marks a command that takes no arguments.
const std::array<const char*, CommandWords::UserMethodBase + 1>& signatures()
{
    static const std::array<const char*, CommandWords::UserMethodBase + 1> table = [] {
        std::array<const char*, CommandWords::UserMethodBase + 1> rows{};
        rows.fill(None);
        for (int c : {1, 6, 8, 10, 21, 23, 76, 77, 79, 80, 82, 83, 105})
            rows[c] = "";
        for (int c : {2, 3, 4})
            rows[c] = Unchecked;
        // The empty form before the bar makes the argument optional: count 0 gives NoArguments,
        // count 1 gives String at position 0, and count 2 is refused.
        for (int c : {14, 18})
            rows[c] = "|S";
        for (int c : {9, 20, 28, 29, 30, 31, 32, 35, 43, 45, 53, 54, 71, 72, 73, 74, 78})
            rows[c] = "N";
        for (int c : {7, 15, 16, 17, 22, 25, 27, 46})
            rows[c] = "S";
        for (int c : {49, 84})
            rows[c] = "E";
        for (int c : {11, 12})
            rows[c] = "S|SS";
        for (int c : {50, 67, 68, 69})
            rows[c] = "N|NN";
        for (int c : {13, 33, 34, 37, 38, 39, 97, 111, 112})
            rows[c] = "NN";
        for (int c : {59, 60, 61, 62, 63, 64, 65, 66})
            rows[c] = "NN|NNN";
        for (int c : {26, 96})
            rows[c] = "NNN";
        for (int c : {57, 58})
            rows[c] = "NNN|NNNN";
        for (int c : {95, 98, 99, 100, 101})
            rows[c] = "NNNN";
        rows[113] = "NNNNN|NNNNNN";
        for (int c : {103, 104})
            rows[c] = "NNNNNN";
        for (int c : {36, 40, 41, 42, 44, 106})
            rows[c] = "NS";
        for (int c : {47, 48})
            rows[c] = "SS";
        rows[24] = "SS|SSNN";
        rows[51] = "NSN";
        rows[52] = "NSS";
        rows[55] = "NS|NSNNNN";
        rows[56] = "NS|NSN";
        rows[70] = "NSNNN|NSNNNNN";
        rows[102] = "SNNSN";
        rows[114] = "SNN";
        for (int c : {5, 85, 109})
            rows[c] = "AN";
        rows[110] = "AS";
        rows[81] = "ANN";
        rows[108] = "ANS";
        return rows;
    }();
    return table;
}

// Counts fields from 1 and leaves blanks in place: field 2 of "a, b" is " b". Too few separators
// give an empty view.
QByteArrayView nthField(QByteArrayView text, char separator, uint32_t n)
{
    qsizetype start = 0;
    for (uint32_t field = 1; field < n; ++field) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return QByteArrayView();
        start = next + 1;
    }
    qsizetype end = text.indexOf(separator, start);
    if (end < 0)
        end = text.size();
    return text.sliced(start, end - start);
}

int32_t userMethodCode(const QVMethod* method, uint32_t position, uint32_t count,
                       const CommandSignatures::ParamClassifier& determineTypeOfParam)
{
    if (!method || !determineTypeOfParam)
        return SignatureCode::NoSignature;
    if (count != method->ParamsArr.size())
        return SignatureCode::CountRefused;
    // A method without parameters also ends here, so it answers CountRefused where a table row
    // would give NoArguments.
    if (position >= count)
        return SignatureCode::CountRefused;
    return determineTypeOfParam(nthField(method->Parameters, ',', position + 1));
}

} // namespace

int32_t CommandSignatures::GetNthParamTypeCmd(uint32_t command, uint32_t position, uint32_t count,
                                              const QVMethod* userMethod,
                                              const ParamClassifier& determineTypeOfParam)
{
    // A -1 from CommandToNum, passed on as unsigned, turns back into -1 here and is caught below
    // before it can index the table.
    const auto signedCommand = static_cast<int32_t>(command);
    if (signedCommand > CommandWords::UserMethodBase)
        return userMethodCode(userMethod, position, count, determineTypeOfParam);
    if (signedCommand < 0)
        return SignatureCode::NoSignature;
    const char* forms = signatures()[command];
    if (forms == None)
        return SignatureCode::NoSignature;
    // Compares the pointer, not the text, so unchecked rows must hold the Unchecked constant
    // itself.
    if (forms == Unchecked)
        return SignatureCode::NotChecked;
    return SignatureCode::fromForms(forms, position, count);
}
