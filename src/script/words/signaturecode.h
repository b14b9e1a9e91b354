#pragma once

#include <cstdint>
#include <string_view>

// The answer of the argument signature tables for one argument position.
class SignatureCode
{
public:
    enum : int32_t {
        NoArguments = -3,   // only for count 0: the call may stand alone
        NotChecked = -2,    // this argument and all after it stay source text
        NoSignature = -1,
        CountRefused = 0,
        Number = 1,
        String = 2,
        NumberOrString = 3,
        ArrayName = 4,      // a number array or a string array
        StringArrayName = 5,
    };

    // Reads a table row: accepted forms separated by '|', each a letter per
    // position (N number, S string, E either, A array name, $ string array
    // name); an empty form accepts a call without arguments. A count that
    // no form has is refused at every position.
    static int32_t fromForms(std::string_view forms, uint32_t position, uint32_t count);
};
