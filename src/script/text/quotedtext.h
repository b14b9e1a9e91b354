#pragma once

#include <QByteArrayView>

// Follows a script text byte by byte and tells which bytes belong to a
// double-quoted literal. Every quote opens or closes one, so a doubled quote
// inside a literal ("") closes it and opens it again at once: the bytes
// between the outer quotes all stay quoted.
class QuotedText
{
public:
    // Takes the next byte: whether it is a quote or stands between quotes.
    bool take(char c)
    {
        if (c == '"') {
            m_open = !m_open;
            return true;
        }
        return m_open;
    }
    // Whether a literal is open after the bytes taken so far.
    bool open() const { return m_open; }

    // Searches that pass over literals: the first position from from on
    // where needle starts outside every literal of text, counted from the
    // start of text; -1 when there is none. A text whose last literal never
    // closes, as in """ with text after it, is searched byte for byte.
    static qsizetype indexOutside(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);
    static qsizetype indexOutside(QByteArrayView text, char c, qsizetype from = 0)
    {
        return indexOutside(text, QByteArrayView(&c, 1), from);
    }
    static qsizetype indexOutsideIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);
    static bool containsOutside(QByteArrayView text, QByteArrayView needle) { return indexOutside(text, needle) >= 0; }
    static bool containsOutside(QByteArrayView text, char c) { return indexOutside(text, c) >= 0; }

    // Whether the text is one literal: it begins and ends with a quote, and
    // no literal closes before its last byte but where a doubled quote
    // reopens it at once.
    static bool isOneLiteral(QByteArrayView text);

private:
    bool m_open = false;
};

// The parenthesis depth of a script text, counted outside its literals.
class BracketDepth
{
public:
    // Takes the next byte: whether it is quoted (QuotedText::take), in
    // which case it leaves the depth as it is.
    bool take(char c)
    {
        if (m_quotes.take(c))
            return true;
        if (c == '(')
            ++m_depth;
        else if (c == ')')
            --m_depth;
        return false;
    }
    int depth() const { return m_depth; }
    bool quoted() const { return m_quotes.open(); }

private:
    QuotedText m_quotes;
    int m_depth = 0;
};
