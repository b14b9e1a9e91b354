#pragma once

#include "model/qvmethod.h"

#include <QByteArray>

// A method file: one user method for exchange between projects. Big-endian:
// the name (one length byte, then the bytes), the parameters (the same), the
// return kind (one byte: 0 none, 1 number, 2 string), the script's length
// (signed 32-bit) and the script's bytes.
class MethodFile {
public:
    // The method, or nullptr when the bytes are not one whole method record.
    static QVMethodPtr read(const QByteArray& bytes);
};
