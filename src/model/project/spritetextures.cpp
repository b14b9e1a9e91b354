/*
 * Passes pictures to the one registered maker; without it Make gives null, which PreparePicture
 * stores in Final as a success.
 */
#include "model/project/spritetextures.h"

namespace {

SpriteTextures::Maker& registered()
{
    static SpriteTextures::Maker maker;
    return maker;
}

} // namespace

void SpriteTextures::setMaker(Maker maker)
{
    registered() = std::move(maker);
}

std::shared_ptr<VXGLPicture> SpriteTextures::Make(const PicturePtr& picture)
{
    const Maker& maker = registered();
    return maker ? maker(picture) : nullptr;
}
