#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// Games whose first card's Open Card asks for their first two sounds:
//   PLAYSOUND "ctl1", LOOPSOUND of the loop, WAIT 120,
// "ctl1" a 0.4 s WAV opening with the chirp of band 0 and the loop an MP3
// opening with the chirp of band 1 (see Tracks::chirped): "k2" or "k2s".
// Their marks (see GameFile::mark), each just before the statement:
// open       PLAYSOUND "ctl1"
// done       after the WAIT; then QUIT
namespace OpenCardGame {

// Times each game is played beside each load, each a new player.
constexpr int Launches = 20;

// "k2" lasts 3.25 s and "k2s" 2.75 s, as the imported movies say too (the
// encoder's delay and padding left out). The sound streamer decodes a sound
// whole where its file says it lasts at most MixedSoundPlayer::shortSeconds
// (3 s, see SoundStream::openSource): "k2s" is decoded whole, "k2" streamed,
// its start decoded as it opens.
constexpr const char* Streamed = "k2";
constexpr const char* Whole = "k2s";

// The sounds' sources, to be encoded (see Tracks::encoded).
std::vector<Track> tracks();

// Compiles the game of that loop and writes it as a built game in folder;
// false when that fails.
bool write(const std::vector<Track>& tracks, const char* loop, const QString& folder);

}
