/*
 * Turns a sprite's picture, mask and effect fields into the texture that is drawn. PreparePicture
 * first works out and checks all sizes, then cuts the source into CutPicture and CutMask, runs
 * scaled or unscaled to apply tint, fade and flips in the working picture Finalp, repeats the
 * result through tiled, and hands it to SpriteTextures. The helpers throw std::bad_alloc when
 * pixels cannot be had, and PreparePicture turns that into a message. The raw-byte methods go
 * through caches tied to the current picture and mask.
 */
#include "model/project/qvsprite.h"

#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "model/project/spritetextures.h"

#include <QBrush>
#include <QPainter>

#include <bit>
#include <new>

namespace {

constexpr int32_t kDepth = 32;

// Takes a transform's picture, or keeps the one it was given when it failed
// and notes the problem for the caller.
auto keptOnFailure(ProblemReport* failure)
{
    // A null failure pointer drops the problem. When several transforms of one preparation fail,
    // each overwrites the one before, so the caller sees the last.
    return [failure](const GameMethods::Filtered& result, const PicturePtr& given) {
        if (!result && failure)
            *failure = result.problem();
        return result.valueOr(given);
    };
}

// A new all-white picture; throws when its pixels cannot be allocated.
PicturePtr newPicture(int width, int height)
{
    auto picture = Picture::create(width, height, kDepth);
    if (picture->image().isNull())
        throw std::bad_alloc();
    return picture;
}

// A side scaled by a factor: at least 1 pixel, the fraction dropped.
int64_t scaledSide(double factor, int side)
{
    const double scaled = factor * side;
    // Half of a side of 5 is 2.5 and gives 2; a tenth of it is 0.5 and gives 1, as does a factor
    // of 0.
    return scaled > 1 ? Numbers::toInt32(scaled) : 1;
}

// The offset at which a picture is drawn so that its pixel at cut lands at 0.
int cutOffset(int32_t cut)
{
    // A cut at 30 draws the picture at -30. The negation is done in 64 bits because the lowest
    // int32_t has no positive counterpart, and the clamp to 2^30 either way keeps the result
    // within int.
    return int(qBound<int64_t>(-(int64_t(1) << 30), -int64_t(cut), int64_t(1) << 30));
}

QString sizeError(int64_t width, int64_t height)
{
    // The sides are tested before the product, which therefore cannot overflow. 16384 by 1024 is
    // exactly the pixel limit and passes; 16384 by 1025 does not.
    if (width <= QVSprite::kMaxPreparedSide && height <= QVSprite::kMaxPreparedSide
        && width * height <= QVSprite::kMaxPreparedPixels)
        return {};
    return QStringLiteral("A sprite can be at most %1 pixels wide or high and %2 pixels in all; "
                          "this one would be %3 by %4 pixels.")
        .arg(QVSprite::kMaxPreparedSide)
        .arg(QVSprite::kMaxPreparedPixels)
        .arg(width)
        .arg(height);
}

// Bytes of a 32-bit picture.
int64_t pictureBytes(int64_t width, int64_t height)
{
    return width * height * 4;
}

// Bytes of the texture of a picture: its sides rounded up to powers of two,
// held as texels and again by the driver.
int64_t textureBytes(int64_t width, int64_t height)
{
    // A 300 by 200 picture takes a 512 by 256 texture: 524288 bytes, counted twice as 1048576.
    return 2 * pictureBytes(int64_t(std::bit_ceil(uint64_t(width))), int64_t(std::bit_ceil(uint64_t(height))));
}

QString notEnoughMemory()
{
    return QStringLiteral("There is not enough memory to prepare the sprite.");
}

void fillBlack(Picture& picture)
{
    picture.image().fill(qRgb(0, 0, 0));
}

// Covers the target with copies of the tile from its top-left corner on.
void fillTiled(QImage& target, const QImage& tile)
{
    if (tile.isNull())
        throw std::bad_alloc();
    QPainter painter(&target);
    painter.fillRect(target.rect(), QBrush(tile));
}

} // namespace

QByteArray QVSprite::RawData() const
{
    return pictureBytes_.bytes(MyPicture);
}

QByteArray QVSprite::RawMask() const
{
    return maskBytes_.bytes(MyMask);
}

// Call this once MyPicture and MyMask are set, since the bytes are remembered for the pictures
// held at that moment.
void QVSprite::rememberRawData(const QByteArray& picture, const QByteArray& mask)
{
    pictureBytes_.remember(MyPicture, picture);
    maskBytes_.remember(MyMask, mask);
}

// CutPicture, Finalp and Final stay empty in the clone, so its preparation makes its own cut and
// working picture instead of drawing into this sprite's.
QVSpritePtr QVSprite::Clone() const
{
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

Result<void> QVSprite::PreparePicture(ProblemReport* transformFailure, int64_t allowance)
{
    const auto refused = [](const QString& error) { return Result<void>::failure(error); };
    if (!MyPicture)
        return refused(QStringLiteral("The sprite has no picture."));

    // Every size is checked before anything is allocated or replaced.
    const bool cut = cutwidth >= 1 && cutheight >= 1;
    // The cut is made only while CutPicture is null; a later preparation reuses it, so changed cut
    // fields take effect only once CutPicture has been emptied.
    const bool makeCut = cut && !CutPicture;
    if (makeCut) {
        if (QString error = sizeError(cutwidth, cutheight); !error.isEmpty())
            return refused(error);
    }
    const PicturePtr& source = cut && !makeCut ? CutPicture : MyPicture;
    const int64_t sourceWidth = makeCut ? cutwidth : source->Width();
    const int64_t sourceHeight = makeCut ? cutheight : source->Height();
    // Scales are percentages, and 100 for both takes the unscaled path. The start value 0 counts
    // as scaled and gives a side of 1 pixel.
    const bool isScaled = xScale != 100.0 || yscale != 100.0;
    const int64_t width = isScaled ? scaledSide(xScale / 100, int(sourceWidth)) : sourceWidth;
    const int64_t height = isScaled ? scaledSide(yscale / 100, int(sourceHeight)) : sourceHeight;
    if (QString error = sizeError(width, height); !error.isEmpty())
        return refused(error);
    // Counts of 3 and 1 tile the sprite, 3 and 0 are refused below, and 0 and 0 draw it once.
    const bool isTiled = xrepeat > 1 || yrepeat > 1;
    if (isTiled) {
        if (xrepeat < 1 || yrepeat < 1)
            return refused(QStringLiteral("A repeated sprite needs repeat counts of at least 1 both across and down; "
                                          "they are %1 and %2.")
                               .arg(xrepeat)
                               .arg(yrepeat));
        if (QString error = sizeError(width * xrepeat, height * yrepeat); !error.isEmpty())
            return refused(error);
    }
    // Tiling gives even an unmasked picture a mask, so its bytes are counted too.
    const bool masked = MyMask || isTiled;
    const int64_t finalWidth = isTiled ? width * xrepeat : width;
    const int64_t finalHeight = isTiled ? height * yrepeat : height;
    // An uncut, untiled 100 by 100 sprite without a mask counts 40000 bytes for the working
    // picture and 131072 for its 128 by 128 texture, 171072 in all; a mask adds 40000.
    const int64_t bytes = (cut ? pictureBytes(sourceWidth, sourceHeight) * (MyMask ? 2 : 1) : 0)
        + pictureBytes(width, height) * (masked ? 2 : 1) + (isTiled ? 2 * pictureBytes(finalWidth, finalHeight) : 0)
        + textureBytes(finalWidth, finalHeight);
    if (bytes > allowance)
        return refused(notEnoughMemory());

    try {
        if (makeCut) {
            CutPicture = newPicture(cutwidth, cutheight);
            CutPicture->graphics().DrawPicture(*MyPicture, cutOffset(xcut), cutOffset(ycut));
            CutMask = nullptr;
            if (MyMask) {
                CutMask = newPicture(cutwidth, cutheight);
                CutMask->graphics().DrawPicture(*MyMask, cutOffset(xcut), cutOffset(ycut));
            }
        } else if (!cut) {
            CutPicture = MyPicture;
            CutMask = MyMask;
        }
        PicturePtr prepared = isScaled ? scaled(int(width), int(height), transformFailure) : unscaled(transformFailure);
        if (isTiled)
            prepared = tiled(prepared);
        // Final is replaced last, so running out of memory in an earlier step leaves the previous
        // texture in place.
        Final = SpriteTextures::Make(prepared);
    } catch (const std::bad_alloc&) {
        return refused(notEnoughMemory());
    }
    preparedBytes_ = bytes;
    return {};
}

// Reuses Finalp when its size still fits, which saves an allocation at each preparation. Its old
// pixels remain until the caller draws over them.
PicturePtr QVSprite::workingPicture(int width, int height)
{
    if (Finalp && Finalp->Width() == width && Finalp->Height() == height)
        Finalp->setMask(nullptr); // the last mask must not wash this preparation's colours
    else
        Finalp = newPicture(width, height);
    return Finalp;
}

// Stretches the cut first and runs the transforms on the stretched pixels, whereas unscaled
// transforms the cut and then draws it into the working picture.
PicturePtr QVSprite::scaled(int width, int height, ProblemReport* transformFailure)
{
    const auto kept = keptOnFailure(transformFailure);
    PicturePtr q = workingPicture(width, height);
    q->graphics().DrawPicture(*CutPicture, 0, 0, width, height, 0, 0, CutPicture->Width(), CutPicture->Height());
    if (tintvalue > 0)
        q = kept(GameMethods::wfxTint(q, tintcolor, tintvalue, kDepth), q);
    // Without a mask the fade lightens the colours. With one it lightens the mask instead, where
    // lighter means more transparent.
    if (!CutMask && fade >= 1)
        q = kept(GameMethods::wfxLighten(q, fade, kDepth), q);
    if (XFlipped)
        q = kept(GameMethods::wfxFlipHoriz(q, kDepth), q);
    if (YFlipped)
        q = kept(GameMethods::wfxFlipVert(q, kDepth), q);
    if (CutMask) {
        const double sx = xScale / 100;
        const double sy = yscale / 100;
        const PicturePtr m = fade < 1 ? CutMask : kept(GameMethods::wfxLighten(CutMask, fade, kDepth), CutMask);
        const PicturePtr mask = q->ensureMask();
        // The mask is stretched from its own size, which may differ from the picture's: at 50
        // percent an 80 pixel wide mask is drawn 40 wide.
        mask->graphics().DrawPicture(*m, 0, 0, int(qMin<int64_t>(scaledSide(sx, CutMask->Width()), kMaxPreparedSide)),
                                     int(qMin<int64_t>(scaledSide(sy, CutMask->Height()), kMaxPreparedSide)), 0, 0,
                                     CutMask->Width(), CutMask->Height());
        // Flipped only after it lies in the full-size mask, so that a smaller mask is mirrored
        // across the whole picture and stays aligned with it.
        if (XFlipped)
            mask->graphics().DrawPicture(*kept(GameMethods::wfxFlipHoriz(mask, kDepth), mask), 0, 0);
        if (YFlipped)
            mask->graphics().DrawPicture(*kept(GameMethods::wfxFlipVert(mask, kDepth), mask), 0, 0);
    }
    return q;
}

PicturePtr QVSprite::unscaled(ProblemReport* transformFailure)
{
    const auto kept = keptOnFailure(transformFailure);
    PicturePtr q = workingPicture(CutPicture->Width(), CutPicture->Height());
    PicturePtr r = CutPicture;
    if (tintvalue > 0)
        r = kept(GameMethods::wfxTint(r, tintcolor, tintvalue, kDepth), r);
    if (!CutMask && fade >= 1)
        r = kept(GameMethods::wfxLighten(r, fade, kDepth), r);
    if (XFlipped)
        r = kept(GameMethods::wfxFlipHoriz(r, kDepth), r);
    if (YFlipped)
        r = kept(GameMethods::wfxFlipVert(r, kDepth), r);
    q->graphics().DrawPicture(*r, 0, 0);
    if (CutMask) {
        PicturePtr m = fade < 1 ? CutMask : kept(GameMethods::wfxLighten(CutMask, fade, kDepth), CutMask);
        if (XFlipped)
            m = kept(GameMethods::wfxFlipHoriz(m, kDepth), m);
        if (YFlipped)
            m = kept(GameMethods::wfxFlipVert(m, kDepth), m);
        q->ensureMask()->graphics().DrawPicture(*m, 0, 0);
    }
    return q;
}

// Copies of the picture side by side and row under row, each with its own
// copy of the picture's mask.
PicturePtr QVSprite::tiled(const PicturePtr& picture)
{
    // These products fit in int because PreparePicture has already held the tiled size to its
    // limits.
    const PicturePtr tiles = newPicture(picture->Width() * xrepeat, picture->Height() * yrepeat);
    // A deep copy, taken before the next line blackens the mask it comes from.
    const QImage maskTile = picture->ensureMask()->image().copy();
    fillBlack(*picture->ensureMask()); // opaque, so that every pixel is copied
    fillTiled(tiles->image(), picture->composited());
    fillTiled(tiles->ensureMask()->image(), maskTile);
    return tiles;
}
