#pragma once

#include "framework/graphics/picture.h"

#include <functional>
#include <memory>

class VXGLPicture;

// Makes the texture of a prepared sprite picture. The textures belong to the
// drawing layer, which sits above the model, so it registers its maker at
// start-up; until then no texture is made.
class SpriteTextures
{
public:
    using Maker = std::function<std::shared_ptr<VXGLPicture>(const PicturePtr&)>;

    // An empty maker removes the registered one.
    static void setMaker(Maker maker);
    // The texture of the picture, shown through its mask; none without a maker.
    static std::shared_ptr<VXGLPicture> Make(const PicturePtr& picture);
};
