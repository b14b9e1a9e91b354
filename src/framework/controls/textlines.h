#pragma once

#include <QString>

// Line arithmetic of text controls, whose line end is the carriage return.
class TextLines {
public:
    // The number of lines: one more than the number of line ends (so a text
    // ending in a line end counts the empty line after it); 1 for an empty text.
    static int LineCount(const QString& text);
    // "Line a of n", or "Lines a-b of n" when the selection spans lines. The
    // last line is the one holding the selection's last character; an empty
    // selection reports the caret's line.
    static QString SelectedLines(const QString& text, int selStart, int selLength);
    // A text control's plain text with CR line ends, and back (CRLF counts as one).
    static QString WithCarriageReturns(const QString& plain);
    static QString WithNewlines(const QString& text);
};
