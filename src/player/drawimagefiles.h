#pragma once

#include "framework/folderitem.h"
#include "framework/picture.h"

#include <QDateTime>
#include <QString>
#include <map>

// The pictures that DRAWIMAGE reads, kept by path while the file keeps its
// modification time and length: the same file drawn at every paint stays
// one picture, and so one texture in the drawing layer's cache.
class DrawImageFiles
{
public:
    // Files kept at most; more empties the store.
    static constexpr size_t Limit = 32;

    // The file's picture, or none when it cannot be read as a picture.
    PicturePtr OpenAsPicture(const FolderItem& file);
    void clear() { files_.clear(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 length = 0;
        PicturePtr picture;
    };
    std::map<QString, Entry> files_;
};
