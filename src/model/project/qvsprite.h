#pragma once

#include "framework/graphics/picture.h"
#include "model/project/gamemethods.h"
#include "model/project/picturebytescache.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>

class VXGLPicture;
class QVSprite;
using QVSpritePtr = std::shared_ptr<QVSprite>;

// A named picture with an optional grey-level mask (black opaque, white
// transparent). A library sprite belongs to the project, which saves its
// name, picture, mask and scrambled flag; a live sprite is a clone that a
// running game moves and changes through the other fields.
class QVSprite
{
public:
    PicturePtr MyPicture;
    int32_t x = 0;
    int32_t y = 0;
    QByteArray Name;
    PicturePtr MyMask;
    bool TimeToDraw = false;
    std::shared_ptr<VXGLPicture> Final;
    bool hidden = false;
    double xScale = 0;
    bool XFlipped = false;
    bool YFlipped = false;
    int32_t fade = 0;
    double yscale = 0;
    int32_t xrepeat = 1;
    int32_t yrepeat = 1;
    bool scrambled = false;
    int32_t xcut = 0;
    int32_t ycut = 0;
    int32_t cutwidth = 0;
    int32_t cutheight = 0;
    PicturePtr CutPicture;
    PicturePtr CutMask;
    QColor tintcolor = QColor(0, 0, 0);
    int32_t tintvalue = 0;
    PicturePtr Finalp;

    // The largest prepared picture: the largest texture side that OpenGL
    // drivers commonly take, and 64 MiB of 32-bit pixels in all.
    static constexpr int32_t kMaxPreparedSide = 16384;
    static constexpr int64_t kMaxPreparedPixels = 16777216;

    // Picture bytes of MyPicture and of MyMask; empty when absent.
    QByteArray RawData() const;
    QByteArray RawMask() const;
    // Records the bytes that MyPicture and MyMask were read from, so that
    // they are written back unchanged while the pictures are.
    void rememberRawData(const QByteArray& picture, const QByteArray& mask);

    // Builds Final from the picture, the mask and the effect fields (cut,
    // scale, tint, fade, flips, repeats). A size beyond the limits, a repeat
    // count below 1 beside one above 1, more bytes than allowance (see
    // PreparedBytes) or no picture gives the problem (its message the error
    // the game shows) and leaves Final as it was. A transform that fails is
    // left out and its problem goes to transformFailure for the caller to show.
    Result<void> PreparePicture(ProblemReport* transformFailure = nullptr,
                                int64_t allowance = std::numeric_limits<int64_t>::max());
    // The bytes that the last preparation made: the cut, the working and the
    // tiled pictures with their masks, and the texture twice (its texels and
    // the driver's copy). 0 before the first.
    int64_t PreparedBytes() const { return preparedBytes_; }

    // A new sprite sharing the picture and mask, with the same place, scale,
    // flips and visibility and every other field at its start value.
    QVSpritePtr Clone() const;
    // Byte length of the picture bytes and the mask bytes together.
    int32_t Size() const;

private:
    PicturePtr workingPicture(int width, int height);
    PicturePtr scaled(int width, int height, ProblemReport* transformFailure);
    PicturePtr unscaled(ProblemReport* transformFailure);
    PicturePtr tiled(const PicturePtr& picture);

    PictureBytesCache pictureBytes_;
    PictureBytesCache maskBytes_;
    int64_t preparedBytes_ = 0;
};
