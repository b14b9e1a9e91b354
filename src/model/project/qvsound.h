#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"
#include "framework/playback/soundbytes.h"

#include <QByteArray>
#include <QList>
#include <memory>

class SoundPlayer;
class QVSound;
using QVSoundPtr = std::shared_ptr<QVSound>;

// One project sound. `data` holds the whole sound file: for a QuickTime sound
// a QuickTime movie with the sound track, else old system sound data that is
// kept and saved but never played. A built game's sound plays its movie file
// instead, and its `data` stays empty. Projects share sounds by pointer with the
// running game; a sound is prepared for playing on its first Play or
// PlayLooping and stays prepared.
class QVSound {
public:
    QVSound();
    ~QVSound();
    QVSound(const QVSound&) = delete;
    QVSound& operator=(const QVSound&) = delete;

    // The most that a project file stores of one sound: its length is
    // written in 32 bits.
    static constexpr qint64 largestData = 0xFFFFFFFFLL;

    QByteArray data;
    QByteArray name;  // UTF-8; unique within the project, compared without regard to case
    bool isQuickTimeSound = false;

    // Imports a sound file chosen by the author; refuses files that carry
    // old system sound resources. `data` stays empty when nothing came in.
    // Returns why the file was refused or could not be read.
    ProblemReport LoadFromFolderitem(const FolderItem& file);
    // Takes the sound track of a movie or audio file; leaves the sound as it
    // was when there is none. Returns why the track could not be had or read.
    ProblemReport MovieLoad(const FolderItem& file);
    // Plays a built game's movie file, opened once and read as the sound
    // plays, instead of `data`.
    void playFile(const SoundBytes& movie);
    // What the sound plays: its file, else `data`.
    SoundBytes bytes() const;

    // What went wrong, in the order to show it. A sound whose data cannot be
    // played is silent: Play does nothing and IsPlaying stays false.
    QList<ProblemReport> Play();
    QList<ProblemReport> PlayLooping();
    void Stop();
    bool IsPlaying() const;

private:
    // Why the sound could not be prepared; empty when it was.
    ProblemReport Prepare();
    QList<ProblemReport> start(bool looping);

    // A built game's movie file; empty in the editor.
    SoundBytes movieFile;
    std::unique_ptr<SoundPlayer> InternalSound;
    bool prepared = false;
};
