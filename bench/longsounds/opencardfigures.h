#pragma once

#include <QString>

namespace OpenCardFigures {

// Plays the Open Card games (see opencardgame.h), in folder `streamed` (the
// loop over 3 s) and `whole` (under 3 s), each Launches times in a new
// player, and prints how long after the WAV the loop starts and how long
// after the Open Card's mark the WAV is heard (see StartGroups::print).
void measure(const QString& player, const QString& streamed, const QString& whole, const QString& folder);

}
