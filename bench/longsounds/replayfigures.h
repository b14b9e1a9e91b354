#pragma once

#include <QString>

namespace ReplayFigures {

// Plays the replay games (see replaygame.h), in folder `game` and `cardGame`,
// each time in a new player, and prints for the first plays and the replays
// apart the spread of each group's starts and each sound's start after the
// WAV's (see StartGroups::print).
void measure(const QString& player, const QString& game, const QString& cardGame, const QString& folder);

}
