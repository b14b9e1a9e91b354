#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// The text that every compile step returns: a decimal index, or "ERROR"
// directly followed by the message.
class CompileResult
{
public:
    static bool isError(QByteArrayView result) { return result.startsWith("ERROR"); }
    // The message of an error result.
    static QByteArray message(QByteArrayView result) { return result.sliced(5).toByteArray(); }
    // The decimal number at the start of a result.
    static uint32_t index(QByteArrayView result);
    // An error result with that message.
    static QByteArray error(QByteArrayView message) { return "ERROR" + message.toByteArray(); }
};
