#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// A game that asks for the Opened sounds in one tick, again and again, and
// then plays ten-minute MP3s for the first time, one at a time:
//   WAIT 30; Repeats times: PLAYSOUND "wav", LOOPSOUND "loop",
//   PLAYSOUND "mp3", LOOPSOUND "flac", WAIT PlayTicks, STOPSOUND, WAIT 15;
//   then for "c1" to "c5": PLAYSOUND, WAIT 30, STOPSOUND, WAIT 15.
// Its marks (see GameFile::mark), each just before the statement:
// ready                 before any sound
// together (Repeats)    the four statements
// apart (Repeats)       the STOPSOUND after them
// first (FirstPlays)    PLAYSOUND of "cN", the first of that sound
// done                  all sounds stopped; then QUIT
namespace TogetherGame {

constexpr int Repeats = 10;
constexpr int PlayTicks = 45;
constexpr int FirstPlays = Tracks::Switched;

// Compiles the game and writes it as a built game in folder; false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

}
