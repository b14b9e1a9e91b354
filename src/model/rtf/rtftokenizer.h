#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// Splits RTF bytes into tokens. Never reads past the end of its input:
// a control word's number saturates, an incomplete \'h escape is dropped,
// and \binN skips at most the bytes that are left.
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

    explicit RtfTokenizer(QByteArrayView data);

    Token next();

private:
    Token readControl();
    Token readText();
    void skipBinary(int32_t count);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};
