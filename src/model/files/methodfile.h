#pragma once

#include "framework/core/result.h"
#include "model/project/qvmethod.h"

#include <QByteArray>
#include <QString>

class FolderItem;

// A method file: one user method for exchange between projects. Big-endian:
// the name (one length byte, then the bytes), the parameters (the same), the
// return kind (one byte: 0 none, 1 number, 2 string), the script's length
// (signed 32-bit) and the script's bytes. Bytes after the script are not read.
class MethodFile {
public:
    // The method, or nullptr when the bytes are not one whole method record
    // or its return kind is none of 0, 1 and 2.
    static QVMethodPtr read(const QByteArray& bytes);
    // The record of the method. Name and parameters longer than 255 bytes
    // keep their first 255.
    static QByteArray write(const QVMethod& method);

    // The method of the file, or the problem to show when the file cannot be
    // read or holds no whole record.
    static Result<QVMethodPtr> Load(const FolderItem& file);
    // Replaces the file by the method's record, as a "QV/method" file (Mac
    // type and creator stored where the file system allows); the problem,
    // with the reason as its explanation, when it cannot be written.
    static Result<void> Save(const QVMethod& method, const FolderItem& file);
};
