#include "model/rtf/rtftokenizer.h"

#include <limits>

namespace {

constexpr qsizetype MaxControlWordLength = 32;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfTokenizer::Token token(RtfTokenizer::Kind kind)
{
    RtfTokenizer::Token result;
    result.kind = kind;
    return result;
}

}  // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView data) : m_data(data) {}

RtfTokenizer::Token RtfTokenizer::next()
{
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '{') {
            ++m_pos;
            return token(Kind::GroupStart);
        }
        if (c == '}') {
            ++m_pos;
            return token(Kind::GroupEnd);
        }
        if (c == '\\')
            return readControl();
        return readText();
    }
    return Token{};
}

RtfTokenizer::Token RtfTokenizer::readControl()
{
    ++m_pos;  // backslash
    if (m_pos >= m_data.size())
        return Token{};
    const char first = m_data[m_pos];

    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\'') {
            if (m_pos + 1 < m_data.size()) {
                const int high = hexValue(m_data[m_pos]);
                const int low = hexValue(m_data[m_pos + 1]);
                if (high >= 0 && low >= 0) {
                    m_pos += 2;
                    Token hex = token(Kind::HexByte);
                    hex.byte = uint8_t(high * 16 + low);
                    return hex;
                }
            }
            Token malformed = token(Kind::ControlSymbol);  // ignored by the parser
            malformed.symbol = '\'';
            return malformed;
        }
        if (first == '\r' || first == '\n') {
            Token paragraph = token(Kind::ControlWord);
            paragraph.name = "par";
            return paragraph;
        }
        Token symbol = token(Kind::ControlSymbol);
        symbol.symbol = first;
        return symbol;
    }

    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && isLetter(m_data[m_pos]))
        ++m_pos;
    Token word = token(Kind::ControlWord);
    word.name = m_data.sliced(start, qMin(m_pos - start, MaxControlWordLength));

    bool negative = false;
    if (m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
        int64_t value = 0;
        while (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
            value = qMin<int64_t>(value * 10 + (m_data[m_pos] - '0'), std::numeric_limits<int32_t>::max());
            ++m_pos;
        }
        word.hasParameter = true;
        word.parameter = int32_t(negative ? -value : value);
    }
    if (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos;

    if (word.name == "bin" && word.hasParameter)
        skipBinary(word.parameter);
    return word;
}

RtfTokenizer::Token RtfTokenizer::readText()
{
    const qsizetype start = m_pos;
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    Token text = token(Kind::Text);
    text.text = m_data.sliced(start, m_pos - start);
    return text;
}

void RtfTokenizer::skipBinary(int32_t count)
{
    if (count > 0)
        m_pos += qMin<qsizetype>(count, m_data.size() - m_pos);
}
