#pragma once

#include <QByteArray>
#include <QString>

// The Mac OS Roman text encoding of old project files: bytes 0 to 127 are
// ASCII, bytes 128 to 255 map through a fixed table.
class MacRoman
{
public:
    static QString toUnicode(const QByteArray& bytes);
    // Characters outside MacRoman become '?' and clear *ok.
    static QByteArray fromUnicode(const QString& text, bool* ok = nullptr);
};
