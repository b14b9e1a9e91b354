#pragma once

#include <QFile>
#include <QString>

// Opens files only when they are regular files (after symbolic links), so
// that a FIFO, a device or a socket under a file's name neither blocks the
// open nor feeds a read without end.
class RegularFile {
public:
    // Opens the path for reading; false (and the file left closed) when it
    // is no regular file or cannot be opened.
    static bool openForReading(QFile& file, const QString& path);
    // Opens the path for writing from its start, creating it when missing;
    // false when it exists and is no regular file, or cannot be opened.
    static bool openForWriting(QFile& file, const QString& path);
    // Whether the path names a regular file (after symbolic links).
    static bool isRegular(const QString& path);
};
