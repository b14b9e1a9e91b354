/*
 * Decides whether a whole text is a decimal number and converts it. Val asks IsNumeric first, so
 * blanks or trailing letters give 0 rather than a partly read number.
 */
#include "script/numerictext.h"

#include <QByteArray>

namespace {

qsizetype skipDigits(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i;
}

} // namespace

bool NumericText::IsNumeric(QByteArrayView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const qsizetype integerStart = i;
    i = skipDigits(text, i);
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "+" fail.
    qsizetype digits = i - integerStart;
    if (i < text.size() && text[i] == '.') {
        const qsizetype fractionStart = ++i;
        i = skipDigits(text, i);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const qsizetype exponentStart = i;
        i = skipDigits(text, i);
        // An exponent mark needs digits after it: "1e5" passes, "1e" and "1e+" fail.
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

double NumericText::Val(QByteArrayView text)
{
    if (!IsNumeric(text))
        return 0;
    // Overflow gives an infinity, which is the literal's value.
    return text.toByteArray().toDouble();
}
