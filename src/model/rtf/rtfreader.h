#pragma once

#include "model/text/styledtext.h"

#include <QByteArray>
#include <QString>

// Reads the RTF data of a card text. Lenient: whatever the bytes hold, the
// result is a StyledText. Bytes that are not RTF are taken as plain text
// (UTF-8, or MacRoman when they are not valid UTF-8). *error, when given,
// is empty for sound RTF and otherwise says what was wrong.
class RtfReader
{
public:
    static StyledText read(const QByteArray& rtf, QString* error = nullptr);
    // Another program's RTF: text without a font or in the automatic colour
    // takes the landing style's font or colour (RTF's own size is 12 points).
    static StyledText read(const QByteArray& rtf, const StyledTextStyle& landing, QString* error = nullptr);
    // Whether the bytes are RTF rather than plain text.
    static bool isRtf(const QByteArray& data);
};
