#pragma once

#include "framework/files/folderitem.h"
#include "framework/graphics/picture.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

// The pictures that DRAWIMAGE reads, kept by path while the file opened
// there is the same file with the same modification time and length: the
// same file drawn at every paint stays one picture, and so one texture in
// the drawing layer's cache. What is kept stays within a count and a byte
// budget; the pictures used longest ago go first, and their textures with
// them. A file whose picture would pass the single picture limit is refused
// before it is decoded.
class DrawImageFiles
{
public:
    // Files kept at most.
    static constexpr size_t Limit = 32;
    // Bytes of pixels kept at most: two pictures of the largest size.
    static constexpr qint64 ByteBudget = 128LL << 20;

    explicit DrawImageFiles(qint64 byteBudget = ByteBudget) : byteBudget_(byteBudget) {}

    // The file's picture, read as an imported picture is, with its
    // transparency as its mask: the file is opened once, as a regular file
    // and refusing links when the item does, and what was opened decides, not
    // what the path names afterwards. Nothing when no regular file could be
    // opened; a null picture when it cannot be read as a picture or is too
    // large.
    std::optional<PicturePtr> OpenAsPicture(const FolderItem& file);
    void clear();
    qint64 bytesKept() const { return bytesKept_; }

private:
    // Which file, and which version of it.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 length = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        Identity identity;
        PicturePtr picture;
        qint64 bytes = 0;
        uint64_t lastUse = 0;
    };
    void forget(std::map<QString, Entry>::iterator entry);
    // Drops the pictures used longest ago until `bytes` more fit.
    void makeRoom(qint64 bytes);

    std::map<QString, Entry> files_;
    qint64 byteBudget_;
    qint64 bytesKept_ = 0;
    uint64_t uses_ = 0;
};
