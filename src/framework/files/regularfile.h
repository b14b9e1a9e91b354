#pragma once

#include "framework/core/result.h"
#include "framework/files/links.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens files only when they are regular files, so that a FIFO, a device or
// a socket under a file's name neither blocks the open nor feeds a read
// without end. With Links::Followed the path's links are followed; with
// Links::Refused the path is a real path and a link anywhere in it is refused.
// An opened file's objectName() is its path.
class RegularFile {
public:
    // Opens the path for reading; false (and the file left closed) when it
    // is no regular file or cannot be opened.
    static bool openForReading(QFile& file, const QString& path, Links links = Links::Followed);
    // Opens the path for writing from its start, creating it when missing;
    // false when it exists and is no regular file, or cannot be opened.
    // Unbuffered: each write reaches the system at once, and so does its
    // failure.
    static bool openForWriting(QFile& file, const QString& path, Links links = Links::Followed);
    // Writes all the bytes to a file that openForWriting opened; false when
    // the system took only part of them, and the file's errorString() says why.
    static bool write(QFile& file, const QByteArray& bytes);
    // The most that readAll takes unless told otherwise.
    static constexpr qint64 largestRead = qint64(1) << 30;

    // Reads an opened file from where it stands to its end; false when it
    // holds more than largest bytes, does not fit in memory or cannot be read.
    static bool readAll(QFile& file, QByteArray& data, qint64 largest = largestRead);
    // The same, saying why not in the system's words.
    static Result<QByteArray> readWhole(QFile& file, qint64 largest = largestRead);
    // Whether the path names a regular file.
    static bool isRegular(const QString& path, Links links = Links::Followed);
};
