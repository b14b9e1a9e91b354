#pragma once

#include <QByteArray>

// The command frame of game sockets: the marker byte 0xFC, the digit counts
// of the id length and of the data length (three digits each, zero-filled),
// the two lengths in decimal, then the id and data bytes.
class SocketFrame
{
public:
    static constexpr char Marker = char(0xFC);

    static QByteArray Encode(const QByteArray& id, const QByteArray& data);
};
