#pragma once

#include "framework/graphics/picture.h"
#include "model/project/gamemethods.h"

#include <QString>
#include <cstdint>
#include <functional>

// The pixel effects of the card picture and three picture utilities.
//
// Every effect but MyInvert leaves its input alone and gives a picture (the
// input object itself at its "no change" amount) or, when it fails (no
// picture, one too large, or one that cannot be allocated), the problem to
// show. Callers tell a real change by comparing the picture with the input.
// Fracture and noise draw their reals from 0 up to 1 from the given source,
// or from a generator seeded from the system's.
class GraphicsMethods {
public:
    using Filtered = GameMethods::Filtered;
    using RandomSource = std::function<double()>;

    // The depth of pictures made at the main screen's depth.
    static constexpr int32_t MainScreenDepth = 32;

    static Filtered wfxFracture(const PicturePtr& picture, int32_t amount, int32_t depth,
                                const RandomSource& random = {});
    static Filtered wfxBlur(const PicturePtr& picture, int32_t amount, int32_t depth);
    static Filtered wfxDarken(const PicturePtr& picture, int32_t amount, int32_t depth);
    static Filtered wfxPixellize(const PicturePtr& picture, int32_t amount, int32_t depth);
    static Filtered wfxGrayscale(const PicturePtr& picture);
    static Filtered wfxNoise(const PicturePtr& picture, int32_t amount, const RandomSource& random = {});
    static Filtered wfxBevel(const PicturePtr& picture, int32_t amount, int32_t depth);

    // The utilities raise NilObjectException for a missing picture.
    // A copy at the main screen's depth, the mask drawn onto white.
    static PicturePtr DuplicatePicture(const PicturePtr& picture);
    // A picture of the given size covered with copies of the input, copy
    // (0, 0) at (-offsetX, -offsetY). An empty input comes back itself.
    static PicturePtr TilePicture(const PicturePtr& picture, int32_t left, int32_t top, int32_t width,
                                  int32_t height, int32_t offsetX, int32_t offsetY);
    // The height of one line of text in the font and size.
    static int32_t StringHeight(const QString& fontName, int32_t size);
    // Inverts red, green and blue of the rectangle's pixels in place.
    static void MyInvert(const PicturePtr& picture, int32_t left, int32_t top, int32_t width, int32_t height);
};
