/*
 * Gives a sprite's picture and mask as bytes, through one byte store for each, and makes copies of
 * sprites.
 */
#include "model/qvsprite.h"

QByteArray QVSprite::RawData() const
{
    return pictureBytes_.bytes(MyPicture);
}

QByteArray QVSprite::RawMask() const
{
    return maskBytes_.bytes(MyMask);
}

void QVSprite::rememberRawData(const QByteArray& picture, const QByteArray& mask)
{
    // Set MyPicture and MyMask first: the bytes are remembered for the images held at this moment.
    pictureBytes_.remember(MyPicture, picture);
    maskBytes_.remember(MyMask, mask);
}

QVSpritePtr QVSprite::Clone() const
{
    // The remembered bytes are not handed to the clone.
    auto clone = std::make_shared<QVSprite>();
    clone->hidden = hidden;
    clone->MyMask = MyMask;
    clone->MyPicture = MyPicture;
    clone->Name = Name;
    clone->TimeToDraw = TimeToDraw;
    clone->xScale = xScale;
    clone->yscale = yscale;
    clone->x = x;
    clone->y = y;
    clone->XFlipped = XFlipped;
    clone->YFlipped = YFlipped;
    return clone;
}

int32_t QVSprite::Size() const
{
    return int32_t(RawData().size() + RawMask().size());
}
