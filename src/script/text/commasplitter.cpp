/*
 * Turns the commas between arguments into separator bytes and trims each argument on the way. The
 * public methods trim the whole text first and pass a text without a comma through, even if it
 * holds the separator. Other text goes to a plain scan, or to one that tracks nesting when it
 * holds a quote or an opening parenthesis.
 */
#include "script/text/commasplitter.h"

#include "script/text/quotedtext.h"
#include "script/text/scripttext.h"

const char* const CommaSplitter::ControlCharactersMessage =
    "Script contains control characters. Fatal error.";

namespace {

void appendUnit(QByteArray& result, QByteArrayView unit)
{
    ScriptText::append(result, ScriptText::trimmed(unit));
}

// A unit that another follows, with the separator after it.
void appendUnitAndSeparator(QByteArray& result, QByteArrayView unit)
{
    const char separator = CommaSplitter::UnitSeparator;
    ScriptText::append(result, {ScriptText::trimmed(unit), QByteArrayView(&separator, 1)});
}

// Empty arguments are kept: "a,,b" gives three units, and a comma at the end leaves an empty last
// one.
void splitAtEveryComma(QByteArrayView text, QByteArray& result)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            appendUnitAndSeparator(result, text.sliced(start, i - start));
            start = i + 1;
        }
    }
    appendUnit(result, text.sliced(start));
}

void splitOutsideQuotesAndParentheses(QByteArrayView text, QByteArray& result)
{
    BracketDepth brackets;
    bool opened = false; // the current unit holds a "(" outside quotes
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (brackets.take(c))
            continue;
        if (c == '(') {
            opened = true;
        } else if (c == ',' && brackets.depth() == 0) {
            appendUnitAndSeparator(result, text.sliced(start, i - start));
            start = i + 1;
            // The flag describes one unit only; after the loop it tells about the last.
            opened = false;
        }
    }
    // In "f(a), b)" the last unit becomes "b", while in "f(a), g(b)" it opened its own parenthesis
    // and keeps it.
    QByteArrayView last = text.sliced(start);
    // An unmatched closing parenthesis ends the last unit of a call's text.
    if (!opened && !brackets.quoted() && last.endsWith(')'))
        last.chop(1);
    appendUnit(result, last);
}

} // namespace

std::optional<QByteArray> CommaSplitter::BreakCommasIntoUnits(QByteArrayView arguments)
{
    QByteArray units;
    if (!AppendUnits(arguments, units))
        return std::nullopt;
    return units;
}

bool CommaSplitter::AppendUnits(QByteArrayView arguments, QByteArray& out)
{
    const QByteArrayView text = ScriptText::trimmed(arguments);
    if (!ScriptText::contains(text, ',')) {
        ScriptText::append(out, text);
        return true;
    }
    // Tested before anything is appended, so a refusal leaves out as it was.
    if (ScriptText::contains(text, UnitSeparator))
        return false;
    if (!ScriptText::contains(text, '"') && !ScriptText::contains(text, '('))
        splitAtEveryComma(text, out);
    else
        splitOutsideQuotesAndParentheses(text, out);
    return true;
}

// The result points into the caller's text or into storage and is valid only while that stays
// alive and unchanged. The arguments must not be a view of storage itself, which is emptied before
// they are split.
std::optional<QByteArrayView> CommaSplitter::UnitsOf(QByteArrayView arguments, QByteArray& storage)
{
    const QByteArrayView text = ScriptText::trimmed(arguments);
    if (!ScriptText::contains(text, ','))
        return text;
    storage.clear();
    if (!AppendUnits(text, storage))
        return std::nullopt;
    return QByteArrayView(storage);
}
