/*
 * Plays both replay games, the one-card and the two-card one, and prints their figures in the same
 * form. The groups of all runs are pooled, but split by whether a group was its player's first or
 * a later one, since only the later ones replay sounds that this player has played before.
 */
#include "replayfigures.h"

#include "played.h"
#include "replaygame.h"
#include "startgroups.h"

#include <cstdio>

namespace {

// In the order of the bands, 0 to 3, that "u1" to "u4" open with.
const std::vector<const char*> Described = {"WAV", "MP3", "Ogg Vorbis", "FLAC"};

void printPlays(const std::vector<Played>& plays)
{
    std::vector<StartGroups::Group> firsts;
    std::vector<StartGroups::Group> replays;
    for (const Played& played : plays) {
        std::vector<StartGroups::Group> groups = StartGroups::found(played, "group", ReplayGame::Sounds);
        // The split is made within each play: one that gives ten groups adds one to firsts and
        // nine to replays.
        for (size_t i = 0; i < groups.size(); ++i)
            (i == 0 ? firsts : replays).push_back(std::move(groups[i]));
    }
    StartGroups::print("first plays", firsts, Described);
    StartGroups::print("replays", replays, Described);
}

}

void ReplayFigures::measure(const QString& player, const QString& game, const QString& cardGame, const QString& folder)
{
    const std::vector<Played> plays = playTimes(player, game, folder, ReplayGame::Runs);
    std::printf("  %zu runs of %d x (STOPSOUND, WAIT 30, in one tick PLAYSOUND of a 0.5 s WAV, a 20 s MP3, a 20 s Ogg "
                "Vorbis and a 20 s FLAC, WAIT 90), each sound opening with a chirp of its own:\n",
                plays.size(), ReplayGame::Groups);
    printPlays(plays);
    const std::vector<Played> cardPlays = playTimes(player, cardGame, folder, ReplayGame::CardRuns);
    std::printf("  the same from Open Card, %zu runs of %d Open Cards of two cards that go back and forth (each Open "
                "Card WAIT 30, the four PLAYSOUNDs, WAIT 90, GOTOCARD; each Close Card STOPSOUND):\n",
                cardPlays.size(), ReplayGame::CardGroups);
    printPlays(cardPlays);
}
