#pragma once

#include "model/text/styledtext.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;
class RtfCost;

// Reads the RTF data of a card text. Lenient: whatever the bytes hold, the
// result is a StyledText. Bytes that are not RTF are taken as plain text
// (UTF-8, or MacRoman when they are not valid UTF-8). *error, when given,
// is empty for sound RTF and otherwise says what was wrong. The reader holds
// what it keeps of the text and its tables, never a copy of its input.
class RtfReader
{
public:
    // Why a read from a device gave no text.
    enum class Failure { None, Unreadable, NotRtf, TooLong, TooMuchWork };

    static StyledText read(const QByteArray& rtf, QString* error = nullptr);
    // Another program's RTF: text without a font or in the automatic colour
    // takes the landing style's font or colour (RTF's own size is 12 points),
    // and the work of laying out its fonts, faces and scripts is counted too.
    static StyledText read(const QByteArray& rtf, const StyledTextStyle& landing, QString* error = nullptr);
    // Another program's RTF from a random-access device opened for reading
    // (a file), from where it stands to its end, taken a piece at a time: the
    // text that read(bytes, landing) gives for those bytes. Gives nothing,
    // saying why in *failure, when the device cannot be read, when its bytes
    // are not RTF, once the text passes maxLength characters (each
    // paragraph break counted as one; no bound when negative), or once
    // reading it passes RtfCost's budget. With spent, the work is counted on
    // from what it holds, which the work of this read is added to: reads
    // that share one budget.
    static std::optional<StyledText> read(QIODevice& device, const StyledTextStyle& landing, qsizetype maxLength,
                                          Failure* failure = nullptr, RtfCost* spent = nullptr);
    // Whether the bytes are RTF rather than plain text.
    static bool isRtf(const QByteArray& data);

private:
    static StyledText readBytes(const QByteArray& rtf, const StyledTextStyle& landing, bool otherProgram,
                                QString* error);
};
