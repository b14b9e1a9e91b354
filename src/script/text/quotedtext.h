#pragma once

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
