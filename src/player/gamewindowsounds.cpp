#include "player/gamewindow.h"

#include "framework/framework.h"

QVSoundPtr GameWindow::GetSound(const QByteArray& name) const
{
    const QString wanted = QString::fromUtf8(name);
    for (const QVSoundPtr& sound : Sounds) {
        if (sound && QString::fromUtf8(sound->name).compare(wanted, Qt::CaseInsensitive) == 0)
            return sound;
    }
    return nullptr;
}

void GameWindow::PlaySound(const QByteArray& name, bool wait)
{
    const QVSoundPtr sound = GetSound(name);
    if (!sound)
        return;
    LastSound = sound;
    sound->Play();
    while (wait && state.Running && sound->IsPlaying())
        Framework::yield();
}

void GameWindow::LoopSound(const QVSoundPtr& sound)
{
    const QVSoundPtr chosen = sound ? sound : LastSound;
    if (!chosen)
        return;
    LastSound = chosen;
    chosen->Stop();
    chosen->PlayLooping();
}

void GameWindow::StopSound(const QVSoundPtr& sound)
{
    if (sound) {
        sound->Stop();
        return;
    }
    for (const QVSoundPtr& each : Sounds) {
        if (each)
            each->Stop();
    }
}
