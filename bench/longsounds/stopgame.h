#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// A game that stops one of two ten-minute tracks and restarts the other in the
// same tick, then restarts it every 3 ticks:
//   WAIT 30, LOOPSOUND "burst" (MP3), LOOPSOUND "flac", WAIT 60,
//   STOPSOUND "flac", FOR 20 times (LOOPSOUND "burst", WAIT 3),
//   PLAYSOUND "wav", WAIT 90.
// Its marks (see GameFile::mark), each just before the statement:
// ready                before any sound
// stop                 STOPSOUND "flac"
// restart (Restarts)   LOOPSOUND "burst" in the loop, the first in the stop's tick
// wav                  PLAYSOUND "wav"
// done                 after the WAIT 90; then QUIT
namespace StopGame {

constexpr int Restarts = 20;
constexpr int RestartTicks = 3;
// Times the game is played beside each load.
constexpr int Runs = 5;

// Compiles the game and writes it as a built game in folder; false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

}
