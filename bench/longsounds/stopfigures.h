#pragma once

#include "played.h"

#include <vector>

namespace StopFigures {

// Prints what the runs of the stop game (see stopgame.h) tell: in each, the
// longest silence of the whole output from the STOPSOUND to the end and where
// it starts, the silences of about a mixer's piece and longer ones at the
// restarts, how
// many restarts are heard from the track's first samples, and when the WAV
// after them is heard; then the longest silences over the runs.
void print(const std::vector<Played>& runs);

}
