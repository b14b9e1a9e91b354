#pragma once

#include "framework/files/filetype.h"

#include <QList>

class FolderItem;

// The file types that the editor registers, by display name: "Viririv
// Project", "special/any", "text", "pref", "QV/method", "QV/sprite", "PNG",
// "TIFF", and "sound/movie" for the sound import's filter.
class FileTypes {
public:
    // Builds the table (once; later calls change nothing).
    static void _Initialize();

    static const FileType& QVSprite();
    static const FileType& ImageXPng();
    static const FileType& ImageXTiff();

    static const QList<FileType>& all();
    // The entry of that display name (letter case ignored), or nullptr.
    static const FileType* byName(const QString& name);

    // The file's Mac type: the stored one, else the type of the first entry
    // that lists the file's extension, else empty.
    static QString MacTypeOf(const FolderItem& file);
};
