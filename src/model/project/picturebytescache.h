#pragma once

#include "framework/graphics/picture.h"

#include <QByteArray>
#include <QImage>

// Remembers the picture bytes last made or read for a picture, so that an
// unchanged picture is written again with the very bytes it was read from
// and is encoded at most once. The remembered pixels are a shared copy: any
// change to the picture detaches it, and the bytes are made again.
class PictureBytesCache
{
public:
    // The picture bytes of the picture; empty for no picture.
    QByteArray bytes(const PicturePtr& picture) const;
    // Records the bytes that a picture was decoded from.
    void remember(const PicturePtr& picture, const QByteArray& bytes);

private:
    mutable QImage pixels_;
    mutable QByteArray bytes_;
};
