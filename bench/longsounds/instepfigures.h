#pragma once

#include <QString>

namespace InStepFigures {

// Plays the game of two loops that belong together (see instepgame.h), in
// folder `game`, Launches times in a new player, and prints for each launch
// the melody's offset from the drums at their first starts, at the melody's
// first loop point and at its last (a minute in), in ms and samples, and at
// how many loop points it differs from the first loop point's.
void measure(const QString& player, const QString& game, const QString& folder);

}
