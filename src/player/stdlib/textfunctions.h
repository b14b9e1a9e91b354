#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// The text operations of scripts on UTF-8 byte strings. Positions count
// characters from 1 and lengths count characters; searches (InStr, the
// separator of NthField and CountFields, the old text of Replace) match
// letters without regard to case. A character is a lead byte with the
// continuation bytes that follow it, so bytes that are not UTF-8 count one
// each and pass through every operation unchanged.
class TextFunctions
{
public:
    static int32_t Len(QByteArrayView text);
    // From character position start (below 1: the first) to the end.
    static QByteArray Mid(const QByteArray& text, int32_t start);
    // At most length characters from position start; a negative length gives
    // the empty text.
    static QByteArray Mid(const QByteArray& text, int32_t start, int32_t length);
    // The character position of the first occurrence of find at or after
    // position start (below 1: the first), 0 when there is none or find is empty.
    static int32_t InStr(int32_t start, QByteArrayView text, QByteArrayView find);
    // The code of the first character; 0 for the empty text.
    static int32_t Asc(QByteArrayView text);
    // The character of that code; the empty text for a code that is no character.
    static QByteArray Chr(int32_t code);

    // Field n (from 1) of the pieces between occurrences of separator; empty
    // past the last field or below 1. An empty separator makes the whole text
    // one field.
    static QByteArray NthField(const QByteArray& text, QByteArrayView separator, int32_t n);
    // The number of fields as NthField counts them; 0 for the empty text.
    static int32_t CountFields(QByteArrayView text, QByteArrayView separator);
    // The first occurrence of old replaced; an empty old changes nothing.
    static QByteArray Replace(const QByteArray& source, QByteArrayView old, QByteArrayView replacement);
    // Every occurrence, left to right, none overlapping another.
    static QByteArray ReplaceAll(const QByteArray& source, QByteArrayView old, QByteArrayView replacement);

    static QByteArray Lowercase(const QByteArray& text);
    static QByteArray Uppercase(const QByteArray& text);
    // The first letter of each word in capitals, the others in lower case; a
    // word is a run of letters, digits and apostrophes.
    static QByteArray Titlecase(const QByteArray& text);
    // White space: blank, tab, line feed, vertical tab, form feed, carriage return.
    static QByteArray Trim(const QByteArray& text);
    static QByteArray LTrim(const QByteArray& text);
    static QByteArray RTrim(const QByteArray& text);

    // The number that the text begins with, 0 when none.
    static double Val(QByteArrayView text);
    // A double as text with up to seven significant digits.
    static QByteArray Str(double value);
    // A whole number in the 32-bit range without decimals, any other value as Str.
    static QByteArray GoodStr(double value);

    // The width in whole pixels of the text in that font and size, measured
    // in pieces of about MeasuredPieceBytes, cut after a space where one lies
    // within reach. Texts longer than MeasuredBytes are the caller's to refuse.
    static int32_t StringWidth(const QByteArray& text, const QString& font, int32_t size);
    static constexpr qsizetype MeasuredBytes = 1 << 20;
    static constexpr qsizetype MeasuredPieceBytes = 4096;
};
