#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// Games that ask for four sounds in one tick again and again: "u1" (a 0.5 s
// WAV), "u2" (an MP3), "u3" (an Ogg Vorbis) and "u4" (a FLAC), the last three
// 20 s, each opening with the chirp of its band (0 to 3, see Tracks::chirped).
// The game of one card, on its Open Card:
//   Groups times: STOPSOUND, WAIT 30, PLAYSOUND "u1" to "u4", WAIT 90.
// The game of two cards, which go back and forth: each Open Card
//   WAIT 30, PLAYSOUND "u1" to "u4", WAIT 90, GOTOCARD to the other,
// each Close Card STOPSOUND; CardGroups Open Cards in all.
// Their marks (see GameFile::mark), each just before the statement:
// group (Groups or CardGroups)   the four PLAYSOUNDs; the first group plays
//                                the sounds for the first time
// done                           the last WAIT 90 over; then QUIT
namespace ReplayGame {

constexpr int Sounds = 4;
constexpr int Groups = 10;
constexpr int CardGroups = 6;
// Times each game is played beside each load, each a new player.
constexpr int Runs = 3;
constexpr int CardRuns = 2;

// The sounds' sources, to be encoded (see Tracks::encoded).
std::vector<Track> tracks();

// Compiles the game of one card and writes it as a built game in folder;
// false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

// The same for the game of two cards.
bool writeCards(const std::vector<Track>& tracks, const QString& folder);

}
