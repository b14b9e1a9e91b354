/*
 * Finds line numbers by counting the carriage returns before a position, and converts text between
 * carriage returns and newlines.
 */
#include "framework/controls/textlines.h"

#include <algorithm>

namespace {
constexpr char16_t lineEnd = 13;

int lineEndsBefore(const QString& text, qsizetype end)
{
    // Keeps the position within the text: a caret at 0 makes SelectedLines ask for -1, which
    // becomes 0.
    end = std::clamp<qsizetype>(end, 0, text.size());
    return int(QStringView(text).first(end).count(QChar(lineEnd)));
}
}

int TextLines::LineCount(const QString& text)
{
    return int(text.count(QChar(lineEnd))) + 1;
}

QString TextLines::SelectedLines(const QString& text, int selStart, int selLength)
{
    int first = 1;
    int last = 1;
    const int total = LineCount(text);
    if (total > 1) {
        const qsizetype selEnd = qsizetype(selStart) + qMax(selLength, 0);
        first = 1 + lineEndsBefore(text, selStart);
        last = 1 + lineEndsBefore(text, selEnd - 1);
    }
    if (first < last)
        return QStringLiteral("Lines %1-%2 of %3").arg(first).arg(last).arg(total);
    return QStringLiteral("Line %1 of %2").arg(first).arg(total);
}

QString TextLines::WithCarriageReturns(const QString& plain)
{
    QString text = plain;
    text.replace(QLatin1Char('\n'), QChar(13));
    return text;
}

QString TextLines::WithNewlines(const QString& text)
{
    QString plain = text;
    // Must come first, or each CRLF would become two newlines.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QChar(13), QLatin1Char('\n'));
    return plain;
}
