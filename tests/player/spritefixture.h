#pragma once

#include "gl/vxglpicture.h"
#include "interpreterfixture.h"
#include "model/project/spritetextures.h"

#include <QColor>

// The interpreter fixture with two library sprites: "Ball", 10 x 10 red
// without a mask, and "Box", 8 x 4 blue whose mask shows only its left half.
// Prepared sprites get their textures as in the running game.
class SpriteFixture : public InterpreterFixture
{
protected:
    SpriteFixture()
    {
        VXGLPicture::registerWithModel();
        ball = librarySprite("Ball", 10, 10, Qt::red);
        box = librarySprite("Box", 8, 4, Qt::blue);
        box->MyMask = Picture::create(8, 4);
        box->MyMask->image().fill(Qt::white);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                box->MyMask->image().setPixel(x, y, qRgb(0, 0, 0));
    }
    ~SpriteFixture() override { SpriteTextures::setMaker({}); }

    QVSpritePtr librarySprite(const char* name, int width, int height, QColor color)
    {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = name;
        sprite->MyPicture = Picture::create(width, height);
        sprite->MyPicture->image().fill(color);
        host.librarySprites.push_back(sprite);
        return sprite;
    }
    QVSpritePtr live(size_t n) const { return state.GameSprites.at(n); }

    QVSpritePtr ball;
    QVSpritePtr box;
};
