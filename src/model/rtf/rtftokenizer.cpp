/*
 * Turns RTF bytes into tokens on demand. next() looks at one byte and hands over to readControl()
 * or readText(); they move m_pos through m_data, a window onto either the caller's bytes or
 * m_buffer. When the window runs out, refill() slides the bytes still wanted to the front of
 * m_buffer and reads on behind them, so positions and views taken before it no longer hold. m_base
 * grows by what the window drops, which keeps m_base + m_pos the offset in the input.
 */
#include "model/rtf/rtftokenizer.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// By table, one look per byte: a picture's hex digits are most of a large
// RTF, and tests letter by letter mispredict on them.
constexpr std::array<bool, 256> TextEnds = [] {
    std::array<bool, 256> ends{};
    for (const char c : {'\\', '{', '}', '\r', '\n'})
        ends[uint8_t(c)] = true;
    return ends;
}();

bool endsText(char c)
{
    return TextEnds[uint8_t(c)];
}

bool isContinuation(char c)
{
    return (uint8_t(c) & 0xC0) == 0x80;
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

RtfTokenizer::RtfTokenizer(QIODevice& device, qint64 end, qsizetype pieceSize)
    : m_device(&device), m_left(qMax<qint64>(0, end - device.pos())), m_pieceSize(qMax<qsizetype>(16, pieceSize))
{
    m_buffer.reserve(m_pieceSize);
}

// Loops because one read may bring fewer bytes than asked for. A refill moves the current byte to
// index 0, so callers must go by m_pos afterwards, not by an index saved earlier.
bool RtfTokenizer::need(qsizetype count)
{
    while (m_pos + count > m_data.size()) {
        if (!refill(m_pos))
            return false;
    }
    return true;
}

bool RtfTokenizer::refill(qsizetype keep)
{
    if (!m_device || m_left == 0 || m_failed)
        return false;
    const qsizetype kept = m_data.size() - keep;
    if (kept > 0 && keep > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + keep, size_t(kept));
    m_base += keep;
    m_pos -= keep;
    // At least one byte is asked for even when the kept bytes fill a whole piece; the buffer then
    // grows. With 100 bytes kept of a 65536 piece this asks for 65436.
    const qsizetype wanted = qMin<qint64>(m_left, qMax<qsizetype>(m_pieceSize - kept, 1));
    m_buffer.resize(kept + wanted);
    const qint64 got = m_device->read(m_buffer.data() + kept, wanted);
    if (got <= 0) {
        m_failed = true;
        m_left = 0;
        m_buffer.resize(kept);
    } else {
        m_left -= got;
        m_buffer.resize(kept + got);
    }
    m_data = QByteArrayView(m_buffer);
    return got > 0;
}

RtfTokenizer::Token RtfTokenizer::next()
{
    for (;;) {
        if (m_pos >= m_data.size() && !refill(m_pos))
            return Token{};
        const char c = at(m_pos);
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
}

RtfTokenizer::Token RtfTokenizer::readControl()
{
    ++m_pos;  // backslash
    if (!need(1))
        return Token{};
    const char first = at(m_pos);

    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\'') {
            if (need(2)) {
                const int high = hexValue(at(m_pos));
                const int low = hexValue(at(m_pos + 1));
                if (high >= 0 && low >= 0) {
                    m_pos += 2;
                    Token hex = token(Kind::HexByte);
                    hex.byte = uint8_t(high * 16 + low);
                    return hex;
                }
            }
            // Only the \' is used up here; the bytes after it are read again as ordinary input.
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

    qsizetype length = 0;
    while (need(1) && isLetter(at(m_pos))) {
        // Letters past the 32nd are dropped but still consumed, so they do not turn into text.
        if (length < MaxControlWordLength)
            m_name[length++] = at(m_pos);
        ++m_pos;
    }
    Token word = token(Kind::ControlWord);
    // The name lives in m_name, not in the window, so it outlasts the refills below and the buffer
    // cleared by skipBinary().
    word.name = QByteArrayView(m_name.data(), length);

    bool negative = false;
    // A hyphen belongs to the word only when a digit follows; otherwise it stays in the input as
    // text.
    if (need(2) && at(m_pos) == '-' && isDigit(at(m_pos + 1))) {
        negative = true;
        ++m_pos;
    }
    if (need(1) && isDigit(at(m_pos))) {
        int64_t value = 0;
        while (need(1) && isDigit(at(m_pos))) {
            // Capping at each digit keeps value * 10 within 64 bits however many digits come:
            // 99999999999 ends as 2147483647, with a minus as -2147483647.
            value = qMin<int64_t>(value * 10 + (at(m_pos) - '0'), std::numeric_limits<int32_t>::max());
            ++m_pos;
        }
        word.hasParameter = true;
        word.parameter = int32_t(negative ? -value : value);
    }
    // One space ends the word and is part of it; a second one is text.
    if (need(1) && at(m_pos) == ' ')
        ++m_pos;

    if (word.name == "bin" && word.hasParameter)
        skipBinary(word.parameter);
    return word;
}

RtfTokenizer::Token RtfTokenizer::readText()
{
    qsizetype start = m_pos;
    for (;;) {
        const char* const bytes = m_data.data();
        const char* const end = bytes + m_data.size();
        m_pos = std::find_if(bytes + m_pos, end, endsText) - bytes;
        if (m_pos < m_data.size() || m_pos - start >= m_pieceSize / 2 || !refill(start))
            break;
        start = 0;
    }
    if (m_pos == m_data.size() && (m_left > 0 && !m_failed)) {
        // Cut before a UTF-8 sequence that may go on in the next piece.
        qsizetype lead = m_pos;
        while (lead > start + 1 && m_pos - lead < 3 && isContinuation(at(lead - 1)))
            --lead;
        // A window ending in the bytes 61 E2 82 gives the token 61, and E2 82 wait for the next
        // one. A sequence that is already whole is held back too. At least one byte stays in the
        // token, so reading always moves on.
        if (lead > start + 1 && uint8_t(at(lead - 1)) >= 0xC0)
            m_pos = lead - 1;
    }
    Token text = token(Kind::Text);
    text.text = m_data.sliced(start, m_pos - start);
    return text;
}

void RtfTokenizer::skipBinary(int32_t count)
{
    if (count <= 0)
        return;
    // Uses up what the window holds first and lets the device skip the rest: \bin1000 with 300
    // bytes at hand skips 700 on the device, after which the window is empty and m_base stands
    // behind the data.
    const qsizetype here = qMin<qsizetype>(count, m_data.size() - m_pos);
    m_pos += here;
    qint64 rest = qMin<qint64>(count - here, m_left);
    if (rest == 0 || !m_device)
        return;
    const qint64 skipped = m_device->skip(rest);
    if (skipped != rest)
        m_failed = true;
    m_left = m_failed ? 0 : m_left - rest;
    m_base += m_data.size() + qMax<qint64>(0, skipped);
    m_pos = 0;
    m_buffer.clear();
    m_data = QByteArrayView(m_buffer);
}
