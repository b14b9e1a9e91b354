#include "framework/core/textvalue.h"

#include <QString>

#include <cmath>

namespace {
// ASCII digits only; QChar::isDigit would also accept those of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
}

double TextValue::Val(QStringView text)
{
    qsizetype at = 0;
    const qsizetype length = text.size();
    while (at < length && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    if (at < length && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    // Digits on either side of the point suffice: "5." and ".5" count, while "-." gives 0.
    bool digits = false;
    while (at < length && isDigit(text[at])) {
        ++at;
        digits = true;
    }
    if (at < length && text[at] == u'.') {
        ++at;
        while (at < length && isDigit(text[at])) {
            ++at;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (at < length && (text[at] == u'e' || text[at] == u'E')) {
        // A separate position leaves at before the e until a digit is found, so "2e+" reads as 2.
        qsizetype exponent = at + 1;
        if (exponent < length && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        if (exponent < length && isDigit(text[exponent])) {
            at = exponent;
            while (at < length && isDigit(text[at]))
                ++at;
        }
    }
    // An overflow gives an infinity, which callers saturate.
    const double value = text.mid(start, at - start).toString().toDouble();
    return std::isnan(value) ? 0 : value;
}
