#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// A game whose first sounds are two loops that belong together, started by
// its first card's Open Card:
//   LOOPSOUND "drums", LOOPSOUND "melody", WAIT Ticks,
// "drums" a 2 s WAV and "melody" a 4 s Ogg Vorbis, each pass opening with the
// chirp of its band (0 and 2, see Tracks::chirped).
// Its marks (see GameFile::mark), each just before the statement:
// open       LOOPSOUND "drums"
// done       after the WAIT; then QUIT
namespace InStepGame {

constexpr int DrumsBand = 0;
constexpr int MelodyBand = 2;
constexpr double DrumsSeconds = 2;
constexpr double MelodySeconds = 4;
// A minute and a bit, so that the melody's pass a minute in is heard.
constexpr int Ticks = 3630;
// Times it is played beside each load, each a new player.
constexpr int Launches = 6;

// The sounds' sources, to be encoded (see Tracks::encoded).
std::vector<Track> tracks();

// Compiles the game and writes it as a built game in folder; false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

}
