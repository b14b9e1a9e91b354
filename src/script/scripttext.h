#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Byte-wise helpers for script texts. Names compare with ASCII case folding
// only, so the bytes of multi-byte characters never match anything but
// themselves. White space is blank, tab, LF, VT, FF and CR.
class ScriptText
{
public:
    static constexpr char LineEnd = 13;

    static bool isWhite(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    static char toUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c; }
    static QByteArray upper(QByteArrayView text);

    static bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b);
    static int compareIgnoringCase(QByteArrayView a, QByteArrayView b);
    static bool startsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix);
    static bool endsWithIgnoringCase(QByteArrayView text, QByteArrayView suffix);
    static qsizetype indexOfIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);

    static QByteArrayView trimmed(QByteArrayView text);
    static QByteArrayView leftTrimmed(QByteArrayView text);
    static QByteArrayView rightTrimmed(QByteArrayView text);

    // Trims the line, then drops no-break spaces (U+00A0) with the white
    // space next to them from both ends, as often as they occur there.
    static QByteArrayView cleanLine(QByteArrayView line);

    // The lines of a script: cut at every CR, so n CRs give n + 1 lines.
    static QList<QByteArrayView> lines(QByteArrayView script);
    static QByteArray joinLines(const QList<QByteArray>& lines);
};
