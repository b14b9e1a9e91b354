#include "script/text/numerictext.h"

#include <QVarLengthArray>

#include <clocale>
#include <cstdlib>
#include <locale.h>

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
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

double NumericText::Val(QByteArrayView text)
{
    if (!IsNumeric(text))
        return 0;
    // Up to 15 digits with an optional sign are an integer that a double
    // holds exactly: no need for the library's reader.
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = text.startsWith('+') || negative ? text.sliced(1) : text;
    if (digits.size() <= 15 && skipDigits(digits, 0) == digits.size()) {
        int64_t value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return negative ? -double(value) : double(value);
    }
    // Read in the C locale whatever the program's locale; overflow gives an
    // infinity and underflow 0, which are the literal's values.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    QVarLengthArray<char, 64> terminated(text.begin(), text.end());
    terminated.append('\0');
    return strtod_l(terminated.data(), nullptr, c);
}
