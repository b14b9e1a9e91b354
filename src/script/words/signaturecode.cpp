/*
 * Matches an argument count against the forms of a table row, taking the first form with that many
 * letters and translating the one at the asked position.
 */
#include "script/words/signaturecode.h"

namespace {

int32_t codeOfLetter(char letter)
{
    switch (letter) {
    case 'N': return SignatureCode::Number;
    case 'S': return SignatureCode::String;
    case 'E': return SignatureCode::NumberOrString;
    case 'A': return SignatureCode::ArrayName;
    case '$': return SignatureCode::StringArrayName;
    default: return SignatureCode::CountRefused;
    }
}

} // namespace

int32_t SignatureCode::fromForms(std::string_view forms, uint32_t position, uint32_t count)
{
    size_t start = 0;
    // The equality lets an empty last form be read: "" accepts count 0, whereas a plain less-than
    // would refuse it.
    while (start <= forms.size()) {
        size_t end = forms.find('|', start);
        if (end == std::string_view::npos)
            end = forms.size();
        const std::string_view form = forms.substr(start, end - start);
        if (form.size() == count) {
            if (count == 0)
                return NoArguments;
            return position < count ? codeOfLetter(form[position]) : CountRefused;
        }
        start = end + 1;
    }
    return CountRefused;
}
