/*
 * Keeps a movie's rectangle and visibility and chooses which player is created. Each setter stores
 * its value first and then calls placementChanged(), so that call finds the new state.
 */
#include "framework/playback/movieplayer.h"

#include "framework/playback/qtmovieplayer.h"

namespace {
MoviePlayer::Factory& installedFactory()
{
    // A function-local static is built on first use, so a factory can be installed even during
    // static initialisation.
    static MoviePlayer::Factory factory;
    return factory;
}
}

void MoviePlayer::setTop(int32_t top)
{
    rect_.moveTop(top);
    placementChanged();
}

void MoviePlayer::setLeft(int32_t left)
{
    rect_.moveLeft(left);
    placementChanged();
}

void MoviePlayer::setWidth(int32_t width)
{
    rect_.setWidth(width);
    placementChanged();
}

void MoviePlayer::setHeight(int32_t height)
{
    rect_.setHeight(height);
    placementChanged();
}

void MoviePlayer::setVisible(bool visible)
{
    visible_ = visible;
    placementChanged();
}

void MoviePlayer::movieSized(int32_t width, int32_t height)
{
    if (!AutoResize || width <= 0 || height <= 0)
        return;
    // With a controller, a 320 by 240 movie gets a height of 240 plus ControllerHeight.
    rect_.setSize(QSize(width, Controller != 0 ? height + ControllerHeight : height));
    placementChanged();
}

std::unique_ptr<MoviePlayer> MoviePlayer::create(QWidget* parent)
{
    const Factory& factory = installedFactory();
    if (factory)
        return factory(parent);
    return std::make_unique<QtMoviePlayer>(parent);
}

void MoviePlayer::setFactory(Factory factory)
{
    // An empty factory brings back the QtMoviePlayer default in create().
    installedFactory() = std::move(factory);
}
