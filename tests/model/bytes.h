#pragma once

#include <QByteArray>
#include <initializer_list>

// Bytes from a list of values, for golden records.
inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}
