/*
 * Holds the previewed sound and stops it before another starts, on Stop and on destruction.
 */
#include "model/project/soundpreview.h"

#include <utility>

SoundPreview::SoundPreview(QObject* parent)
    : QObject(parent)
{
}

SoundPreview::~SoundPreview()
{
    if (sound_)
        sound_->Stop();
}

QList<ProblemReport> SoundPreview::Play(const QVSoundPtr& sound)
{
    if (sound_)
        sound_->Stop();
    sound_ = sound;
    return sound_->Play();
}

void SoundPreview::Stop()
{
    // sound_ is emptied first, so receivers of stopped() already find no sound.
    if (const QVSoundPtr sound = std::exchange(sound_, nullptr))
        sound->Stop();
    emit stopped();
}
