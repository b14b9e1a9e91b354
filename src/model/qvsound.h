#pragma once

#include "framework/folderitem.h"

#include <QByteArray>
#include <memory>

class SoundPlayer;
class QVSound;
using QVSoundPtr = std::shared_ptr<QVSound>;

// One project sound. `data` holds the whole sound file: for a QuickTime sound
// a QuickTime movie with the sound track, else old system sound data that is
// kept and saved but never played. Projects share sounds by pointer with the
// running game; a sound is prepared for playing on its first Play or
// PlayLooping and stays prepared.
class QVSound {
public:
    QVSound();
    ~QVSound();
    QVSound(const QVSound&) = delete;
    QVSound& operator=(const QVSound&) = delete;

    QByteArray data;
    QByteArray name;  // UTF-8; unique within the project, compared without regard to case
    bool isQuickTimeSound = false;

    // Imports a sound file chosen by the author; refuses files that carry
    // old system sound resources. `data` stays empty when nothing came in.
    void LoadFromFolderitem(const FolderItem& file);
    // Takes the sound track of a movie or audio file; leaves the sound as it
    // was when there is none.
    void MovieLoad(const FolderItem& file);

    void Play();
    void PlayLooping();
    void Stop();
    bool IsPlaying() const;

private:
    void Prepare();
    // Shows the failure of an operation on a sound that has nothing to play.
    bool CheckPlayable(const char* place) const;

    std::unique_ptr<SoundPlayer> InternalSound;
    bool prepared = false;
};
