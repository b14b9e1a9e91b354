#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// The game the benchmark plays. Its script writes a line "mark NAME N" as a
// note (to the player's standard error) at each moment the benchmark
// measures: N is TICKS, or for "loops" and "restarts" the ticks the timed
// statements took.
// ready                before any sound
// loops                20 LOOPSOUNDs of different tracks in a row ("a1" to "a20")
// memory               those loops playing for 10 s; then STOPSOUND
// restart (40 times)   just before PLAYSOUND "burst", WAIT 3
// restarts             the 40 of them
// switch (Switches+1)  just before STOPSOUND of the playing "cN" (none the
//                      first time) and LOOPSOUND of the next, WAIT 60 apart
// done                 all sounds stopped; then QUIT
namespace Game {

constexpr int Restarts = 40;
constexpr int RestartTicks = 3;
constexpr int Switches = 59;
constexpr int SwitchTicks = 60;

// The switched track that plays after switch i (0 to Switches), 1 to Tracks::Switched.
inline int switchedTrack(int i)
{
    return i % Tracks::Switched + 1;
}

// Compiles the game and writes it as a built game in folder; false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

}
