#pragma once

#include <QString>

namespace CardChangeFigures {

// Plays the card change game (see cardchangegame.h), in folder `game`, Runs
// times in a new player, and prints for its changes the gap between the old
// card's loops and the new card's, their overlap, how long after the
// GOTOCARD's mark the new loops are heard, and how far apart the new card's
// two loops start.
void measure(const QString& player, const QString& game, const QString& folder);

}
