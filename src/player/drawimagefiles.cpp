/*
 * Reads image files as pictures and keeps them by path, so an unchanged file is not decoded again
 * while it is kept. OpenAsPicture answers from files_ when time and length still match; otherwise
 * it reads the file, has makeRoom drop old entries and stores the new one.
 */
#include "player/drawimagefiles.h"

#include "gl/vxgltexturecache.h"
#include "model/picturebudget.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

PicturePtr DrawImageFiles::OpenAsPicture(const FolderItem& file)
{
    const QFileInfo info(file.path());
    const QDateTime modified = info.lastModified();
    const qint64 length = info.size();
    if (auto found = files_.find(file.path()); found != files_.end()) {
        if (found->second.modified == modified && found->second.length == length) {
            found->second.lastUse = ++uses_;
            return found->second.picture;
        }
        // Dropped before the file is read, so a changed file that no longer loads leaves no stale
        // picture behind.
        forget(found);
    }

    QImageReader reader(file.path());
    reader.setAutoTransform(true);
    // The size usually comes without decoding the pixels, so a huge image is refused early. Some
    // formats give none, hence the second check after reading.
    const QSize size = reader.size();
    if (size.isValid() && PictureBudget::isTooLarge(size.width(), size.height()))
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || PictureBudget::isTooLarge(image.width(), image.height()))
        return nullptr;
    PicturePtr picture = Picture::fromImage(image);
    const qint64 bytes = picture->image().sizeInBytes();
    // A picture above the whole budget is handed out but not kept; making room for it would empty
    // the store in vain.
    if (bytes > byteBudget_)
        return picture;
    makeRoom(bytes);
    files_[file.path()] = {modified, length, picture, bytes, ++uses_};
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
    files_.erase(entry);
}

void DrawImageFiles::makeRoom(qint64 bytes)
{
    // The entry with the lowest lastUse goes first; uses_ rises with each hit and each store.
    while (!files_.empty() && (files_.size() >= Limit || bytesKept_ + bytes > byteBudget_))
        forget(std::min_element(files_.begin(), files_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
}
