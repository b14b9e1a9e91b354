#pragma once

#include <QString>

// The numerals of list markers that are not decimal, in capitals.
namespace ListNumerals {

// I, II, ..., MMMCMXCIX for 1 to 3999.
QString roman(int value);
// A, B, ..., Z, AA, AB, ... for 1 and above.
QString letters(int value);

} // namespace ListNumerals
