#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstring>
#include <initializer_list>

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
    // Whether two bytes are one ASCII letter in either case.
    static bool sameLetter(char a, char b)
    {
        const auto folded = uchar(a | 0x20);
        return folded == uchar(b | 0x20) && folded >= 'a' && folded <= 'z';
    }
    static QByteArray upper(QByteArrayView text);

    static bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != b[i] && !sameLetter(a[i], b[i]))
                return false;
        }
        return true;
    }
    static int compareIgnoringCase(QByteArrayView a, QByteArrayView b);
    static bool startsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix)
    {
        return text.size() >= prefix.size() && equalsIgnoringCase(text.first(prefix.size()), prefix);
    }
    static bool endsWithIgnoringCase(QByteArrayView text, QByteArrayView suffix)
    {
        return text.size() >= suffix.size() && equalsIgnoringCase(text.last(suffix.size()), suffix);
    }
    static qsizetype indexOfIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);

    // The first position of the byte from from on, or -1. Script texts are
    // short: a plain loop beats a call into the library.
    static qsizetype indexOf(QByteArrayView text, char c, qsizetype from = 0)
    {
        for (qsizetype i = from < 0 ? 0 : from; i < text.size(); ++i) {
            if (text[i] == c)
                return i;
        }
        return -1;
    }
    static bool contains(QByteArrayView text, char c) { return indexOf(text, c) >= 0; }
    static qsizetype indexOf(QByteArrayView text, QByteArrayView needle, qsizetype from = 0)
    {
        for (qsizetype i = from < 0 ? 0 : from; i + needle.size() <= text.size(); ++i) {
            if (startsWith(text.sliced(i), needle))
                return i;
        }
        return -1;
    }
    static bool contains(QByteArrayView text, QByteArrayView needle) { return indexOf(text, needle) >= 0; }
    static bool startsWith(QByteArrayView text, QByteArrayView prefix)
    {
        if (text.size() < prefix.size())
            return false;
        for (qsizetype i = 0; i < prefix.size(); ++i) {
            if (text[i] != prefix[i])
                return false;
        }
        return true;
    }
    static bool endsWith(QByteArrayView text, QByteArrayView suffix)
    {
        return text.size() >= suffix.size() && startsWith(text.last(suffix.size()), suffix);
    }
    // Appends the bytes without the general insert that QByteArray::append takes.
    static void append(QByteArray& out, QByteArrayView bytes)
    {
        const qsizetype at = out.size();
        out.resize(at + bytes.size());
        if (!bytes.isEmpty())
            std::memcpy(out.data() + at, bytes.data(), size_t(bytes.size()));
    }
    // Appends the pieces in order, growing out once.
    static void append(QByteArray& out, std::initializer_list<QByteArrayView> pieces)
    {
        qsizetype total = 0;
        for (const QByteArrayView piece : pieces)
            total += piece.size();
        qsizetype at = out.size();
        out.resize(at + total);
        for (const QByteArrayView piece : pieces) {
            if (!piece.isEmpty())
                std::memcpy(out.data() + at, piece.data(), size_t(piece.size()));
            at += piece.size();
        }
    }
    static void append(QByteArray& out, char c)
    {
        const qsizetype at = out.size();
        out.resize(at + 1);
        out.data()[at] = c;
    }

    static QByteArrayView trimmed(QByteArrayView text) { return rightTrimmed(leftTrimmed(text)); }
    static QByteArrayView leftTrimmed(QByteArrayView text)
    {
        qsizetype start = 0;
        while (start < text.size() && isWhite(text[start]))
            ++start;
        return text.sliced(start);
    }
    static QByteArrayView rightTrimmed(QByteArrayView text)
    {
        qsizetype end = text.size();
        while (end > 0 && isWhite(text[end - 1]))
            --end;
        return text.first(end);
    }

    // Trims the line, then drops no-break spaces (U+00A0) with the white
    // space next to them from both ends, as often as they occur there.
    static QByteArrayView cleanLine(QByteArrayView line);

    // The lines of a script: cut at every CR, so n CRs give n + 1 lines.
    static QList<QByteArrayView> lines(QByteArrayView script);
    static QByteArray joinLines(const QList<QByteArray>& lines);
};
