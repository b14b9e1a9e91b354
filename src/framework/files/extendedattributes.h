#pragma once

#include <QString>

// A file's extended attributes in the user namespace, as short texts. The
// path is a real path: the file is reached without following any link.
class ExtendedAttributes {
public:
    // The attribute's text; empty when the file has none.
    static QString read(const QString& path, const char* name);
    // False where the file system keeps no extended attributes.
    static bool write(const QString& path, const char* name, const QString& value);
    // Tests switch the attributes off to stand for a file system without them.
    static bool& off();
};
