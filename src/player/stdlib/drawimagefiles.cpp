/*
 * Gives pictures for image files and keeps them by path. OpenAsPicture reuses an entry while the
 * file's identity matches, and otherwise reads the file anew. Entries leave only through forget(),
 * which keeps the byte count and the texture cache in step with the map.
 */
#include "player/stdlib/drawimagefiles.h"

#include "framework/files/regularfile.h"
#include "gl/vxgltexturecache.h"
#include "model/files/imagefile.h"
#include "model/files/picturefile.h"

#include <algorithm>

#include <sys/stat.h>

std::optional<PicturePtr> DrawImageFiles::OpenAsPicture(const FolderItem& file)
{
    QFile opened;
    struct stat info = {};
    if (!RegularFile::openForReading(opened, file.path(), file.links()) || ::fstat(opened.handle(), &info) != 0)
        return std::nullopt;
    const Identity identity{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                            qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    if (auto found = files_.find(file.path()); found != files_.end()) {
        if (found->second.identity == identity) {
            found->second.lastUse = ++uses_;
            return found->second.picture;
        }
        forget(found);
    }

    // Read as an imported picture is: the content decides the format, and
    // transparency becomes the mask.
    QByteArray content;
    // Failures are not kept, so an unreadable file is tried again at each call.
    if (!RegularFile::readAll(opened, content))
        return PicturePtr();
    const Result<QImage> image = ImageFile::read(content);
    if (!image)
        return PicturePtr();
    PicturePtr picture = PictureFile::fromImage(*image);
    const qint64 bytes =
        picture->image().sizeInBytes() + (picture->hasMask() ? picture->mask()->image().sizeInBytes() : 0);
    // A picture over the whole budget is handed out but not kept; making room for it would empty
    // the map in vain.
    if (bytes > byteBudget_)
        return picture;
    makeRoom(bytes);
    files_[file.path()] = {identity, picture, bytes, ++uses_};
    bytesKept_ += bytes;
    return picture;
}

void DrawImageFiles::clear()
{
    while (!files_.empty())
        forget(files_.begin());
}

void DrawImageFiles::forget(std::map<QString, Entry>::iterator entry)
{
    // Its texture goes too: the texture cache would keep the picture.
    VXGLTextureCache::shared().removePicture(entry->second.picture.get());
    bytesKept_ -= entry->second.bytes;
    // Erased last, as the lines above read the entry and it may hold the last reference to the
    // picture.
    files_.erase(entry);
}

void DrawImageFiles::makeRoom(qint64 bytes)
{
    // With 32 files kept, one goes and leaves 31 before the new one is added.
    while (!files_.empty() && (files_.size() >= Limit || bytesKept_ + bytes > byteBudget_))
        forget(std::min_element(files_.begin(), files_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
}
