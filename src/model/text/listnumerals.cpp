/*
 * Builds Roman and letter numerals by arithmetic; zero or less gives an empty text from both.
 */
#include "model/text/listnumerals.h"

#include <utility>

QString ListNumerals::roman(int value)
{
    static constexpr std::pair<int, const char*> Digits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"},   {40, "XL"},  {10, "X"},  {9, "IX"},   {5, "V"},   {4, "IV"}, {1, "I"},
    };
    QString text;
    for (const auto& [worth, digits] : Digits) {
        for (; value >= worth; value -= worth)
            text += QLatin1String(digits);
    }
    return text;
}

QString ListNumerals::letters(int value)
{
    QString text;
    // No letter stands for zero, hence the - 1: 28 gives B, then 27 / 26 = 1 gives A, so AB.
    for (; value > 0; value = (value - 1) / 26)
        text.prepend(QChar(u'A' + (value - 1) % 26));
    return text;
}
