#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// Characters of UTF-8 byte strings. A character is a lead byte with the
// continuation bytes that follow it, so bytes that are not UTF-8 count one
// each. Long texts are read a word or a vector at a time.
class Utf8Text
{
public:
    // A byte that is not UTF-8 decodes to RawBase + byte: a lone surrogate, so
    // it folds to itself and never matches a real character.
    static constexpr char32_t RawBase = 0xDC00;

    static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
    static bool IsRaw(char32_t code) { return code >= RawBase + 0x80 && code <= RawBase + 0xFF; }

    // The end of the character that begins at pos.
    static qsizetype NextChar(const char* data, qsizetype size, qsizetype pos)
    {
        ++pos;
        while (pos < size && IsContinuation(data[pos]))
            ++pos;
        return pos;
    }
    // The byte offset of the character count characters after the one that
    // begins at from, or size when the text ends first.
    static qsizetype SkipChars(const char* data, qsizetype size, qsizetype from, qsizetype count);
    // The number of character starts (non-continuation bytes) in data[from, to).
    static qsizetype CountChars(const char* data, qsizetype from, qsizetype to);

    // The code of the character data[pos, end); RawBase + lead byte when it is not UTF-8.
    static char32_t Decode(const char* data, qsizetype pos, qsizetype end);
    static void Encode(char32_t code, QByteArray& out);

    // Bytes [start, end) of an occurrence; start -1 for none.
    struct Match {
        qsizetype start = -1;
        qsizetype end = -1;
        // Continuation bytes in [from, start), counted on the way.
        qsizetype continuations = 0;
    };
    // The first occurrence of find (not empty) that begins at a character at
    // or after byte from, letters matched without regard to case.
    static Match FindFolded(QByteArrayView text, qsizetype from, QByteArrayView find);
};
