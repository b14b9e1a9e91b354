#pragma once

#include <QByteArray>

// Spells the separator bytes of normalised text readably in test tables:
// <US> 31, <RS> 30, <GS> 29, <CR> 13, <NBSP> U+00A0.
inline QByteArray withSeparators(const char* text)
{
    QByteArray bytes(text);
    bytes.replace("<US>", QByteArray(1, char(31)));
    bytes.replace("<RS>", QByteArray(1, char(30)));
    bytes.replace("<GS>", QByteArray(1, char(29)));
    bytes.replace("<CR>", QByteArray(1, char(13)));
    bytes.replace("<NBSP>", QByteArray("\xC2\xA0"));
    return bytes;
}
