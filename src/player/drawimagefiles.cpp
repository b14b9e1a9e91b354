#include "player/drawimagefiles.h"

#include <QFileInfo>
#include <QImageReader>

PicturePtr DrawImageFiles::OpenAsPicture(const FolderItem& file)
{
    const QFileInfo info(file.path());
    const QDateTime modified = info.lastModified();
    const qint64 length = info.size();
    if (auto found = files_.find(file.path());
        found != files_.end() && found->second.modified == modified && found->second.length == length)
        return found->second.picture;

    QImageReader reader(file.path());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        files_.erase(file.path());
        return nullptr;
    }
    if (files_.size() >= Limit)
        files_.clear();
    PicturePtr picture = Picture::fromImage(image);
    files_[file.path()] = {modified, length, picture};
    return picture;
}
