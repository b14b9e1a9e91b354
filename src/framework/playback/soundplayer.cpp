#include "framework/playback/soundplayer.h"

#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/sounddecoders.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
SoundPlayer::Factory& installedFactory()
{
    static SoundPlayer::Factory factory;
    return factory;
}

// The process's one output lives as long as the application. It ends as the
// application does, before the thread of its device, which ends after the
// routines added later.
QPointer<SoundOutput> output;

SoundOutput* sharedOutput()
{
    if (!output && QCoreApplication::instance()) {
        output = new SoundOutput;
        qAddPostRoutine([] { delete output.data(); });
    }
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

void SoundPlayer::prepare()
{
    if (!installedFactory())
        SoundDecoders::ready();
}
