#pragma once

#include "framework/playback/soundbytes.h"

#include <functional>
#include <memory>

// Plays one sound: the bytes of a QuickTime movie or sound file. After
// play() returns the sound plays on by itself; isPlaying() turns false when it
// has ended (seen through the event loop) or was stopped.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // False when there is nothing that could be played.
    virtual bool load(const SoundBytes& bytes) = 0;
    // Starts from the beginning; with loop set it plays until stop().
    virtual void play(bool loop) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    using Factory = std::function<std::unique_ptr<SoundPlayer>()>;
    // A new player from the installed factory; a voice of the process's one
    // sound output when none is installed. Tests install players that make
    // no sound.
    static std::unique_ptr<SoundPlayer> create();
    // An empty factory restores the sound output's players.
    static void setFactory(Factory factory);
    // Readies the decoders ahead of a game's first sound, on the calling
    // thread, so that the first sounds start as soon as later ones. Nothing
    // with a factory installed.
    static void prepare();
};
