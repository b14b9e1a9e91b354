/*
 * Plays each of the two games in new players, pools the start groups of all its plays and prints
 * them under one title, so that the streamed loop and the one decoded whole can be compared.
 */
#include "opencardfigures.h"

#include "opencardgame.h"
#include "played.h"
#include "startgroups.h"

#include <cstdio>

namespace {

void measureGame(const char* title, const QString& player, const QString& game, const QString& folder)
{
    std::vector<StartGroups::Group> groups;
    for (const Played& played : playTimes(player, game, folder, OpenCardGame::Launches)) {
        std::vector<StartGroups::Group> found = StartGroups::found(played, "open", 2);
        groups.insert(groups.end(), found.begin(), found.end());
    }
    // The labels follow the chirps' bands: 0 for the WAV, 1 for the loop.
    StartGroups::print(title, groups, {"WAV", "loop"});
}

}

void OpenCardFigures::measure(const QString& player, const QString& streamed, const QString& whole,
                              const QString& folder)
{
    std::printf("  a built game's first sounds, %d launches of each, each a new player: the first card's Open Card "
                "PLAYSOUNDs a 0.4 s WAV and LOOPSOUNDs an MP3:\n",
                OpenCardGame::Launches);
    measureGame("3.25 s loop (streamed)", player, streamed, folder);
    measureGame("2.75 s loop (decoded whole)", player, whole, folder);
}
