#include "framework/playback/soundplayer.h"

#include "framework/playback/qtsoundplayer.h"

namespace {
SoundPlayer::Factory& installedFactory()
{
    static SoundPlayer::Factory factory;
    return factory;
}
}

std::unique_ptr<SoundPlayer> SoundPlayer::create()
{
    const Factory& factory = installedFactory();
    if (factory)
        return factory();
    return std::make_unique<QtSoundPlayer>();
}

void SoundPlayer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}
