#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

class QIODevice;

// Splits RTF bytes into tokens, from bytes in memory or from a device read a
// piece at a time. Never reads past the end of its input: a control word's
// number saturates, an incomplete \'h escape is dropped, and \binN skips at
// most the bytes that are left. A token's views last until the next token.
class RtfTokenizer
{
public:
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,    // name, hasParameter, parameter
        ControlSymbol,  // symbol: the character after the backslash
        HexByte,        // byte from \'hh
        Text,           // text: raw bytes without line ends
    };

    struct Token
    {
        Kind kind = Kind::End;
        QByteArrayView name;
        bool hasParameter = false;
        int32_t parameter = 0;
        char symbol = 0;
        uint8_t byte = 0;
        QByteArrayView text;
    };

    // The size of the pieces read from a device.
    static constexpr qsizetype PieceSize = 64 * 1024;

    explicit RtfTokenizer(QByteArrayView data);
    // The device's bytes from where it stands up to the offset end. A text
    // longer than half a piece comes as more than one token, each ending
    // where no UTF-8 sequence is cut.
    RtfTokenizer(QIODevice& device, qint64 end, qsizetype pieceSize = PieceSize);

    Token next();
    // The bytes of the input read so far.
    qint64 consumed() const { return m_base + m_pos; }
    // Whether reading the device failed; the tokens then end early.
    bool failed() const { return m_failed; }

private:
    static constexpr qsizetype MaxControlWordLength = 32;

    Token readControl();
    Token readText();
    void skipBinary(int32_t count);
    // Whether count bytes from the current one are at hand; reads the next
    // piece when they are not, keeping the bytes from the current one on.
    bool need(qsizetype count);
    // Reads more of the device, keeping the bytes from keep on; false when
    // nothing more came.
    bool refill(qsizetype keep);
    char at(qsizetype pos) const { return m_data[pos]; }

    QByteArrayView m_data;  // the bytes at hand
    qsizetype m_pos = 0;  // in m_data
    qint64 m_base = 0;  // the offset of m_data in the input

    QIODevice* m_device = nullptr;
    qint64 m_left = 0;  // bytes of the device not read yet
    qsizetype m_pieceSize = PieceSize;
    QByteArray m_buffer;
    bool m_failed = false;

    std::array<char, MaxControlWordLength> m_name{};
};
