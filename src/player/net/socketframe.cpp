/*
 * Builds a complete command frame in one byte array, reserving its full size first.
 */
#include "player/net/socketframe.h"

namespace {

QByteArray threeDigits(qsizetype n)
{
    return QByteArray::number(n).rightJustified(3, '0');
}

} // namespace

QByteArray SocketFrame::Encode(const QByteArray& id, const QByteArray& data)
{
    const QByteArray idLength = QByteArray::number(id.size());
    const QByteArray dataLength = QByteArray::number(data.size());
    QByteArray frame;
    frame.reserve(7 + idLength.size() + dataLength.size() + id.size() + data.size());
    // An id of 2 bytes and data of 12 give FC, "001", "002", "2", "12", then the 14 bytes: 24 in
    // all.
    frame += Marker;
    frame += threeDigits(idLength.size());
    frame += threeDigits(dataLength.size());
    frame += idLength;
    frame += dataLength;
    frame += id;
    frame += data;
    return frame;
}
