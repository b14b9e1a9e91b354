#include "framework/playback/soundplayer.h"

#include "framework/playback/mixedsoundplayer.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
SoundPlayer::Factory& installedFactory()
{
    static SoundPlayer::Factory factory;
    return factory;
}

// The process's one output lives as long as the application.
SoundOutput* sharedOutput()
{
    static QPointer<SoundOutput> output;
    if (!output && QCoreApplication::instance())
        output = new SoundOutput(QCoreApplication::instance());
    return output;
}
}

std::unique_ptr<SoundPlayer> SoundPlayer::create()
{
    const Factory& factory = installedFactory();
    if (factory)
        return factory();
    return std::make_unique<MixedSoundPlayer>(sharedOutput());
}

void SoundPlayer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}
