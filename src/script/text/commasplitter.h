#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Splits an argument text at its top-level commas (outside double quotes
// and parentheses) into argument units joined by byte 31.
class CommaSplitter
{
public:
    static constexpr char UnitSeparator = 31;
    static const char* const ControlCharactersMessage;

    // The trimmed units joined by UnitSeparator; empty for an empty text.
    // No value when the text holds a comma and already holds the separator
    // (the caller reports ControlCharactersMessage).
    static std::optional<QByteArray> BreakCommasIntoUnits(QByteArrayView arguments);
    // The same units appended to out; false, appending nothing, where
    // BreakCommasIntoUnits has no value.
    static bool AppendUnits(QByteArrayView arguments, QByteArray& out);
    // The same units as a view: of the trimmed text itself when it holds no
    // comma, else of storage, which is emptied and receives them.
    static std::optional<QByteArrayView> UnitsOf(QByteArrayView arguments, QByteArray& storage);
};
