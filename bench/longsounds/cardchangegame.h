#pragma once

#include "tracks.h"

#include <QString>
#include <vector>

// A game of Cards cards that each loop two tones of their own while shown,
// and go from one to the next, the last back to the first. Card c's Open Card:
//   LOOPSOUND "setCa", LOOPSOUND "setCb", WAIT Ticks, GOTOCARD c+1
// (after Changes changes it quits instead); its Close Card STOPSOUND.
// "setCa" is a 1 s WAV of toneHz(c, 0), "setCb" a 4 s Ogg Vorbis (odd c) or
// MP3 (even c) of toneHz(c, 1).
// Its marks (see GameFile::mark), each just before the statement:
// change (Changes)   GOTOCARD
// done               the last card's WAIT over; then QUIT
namespace CardChangeGame {

constexpr int Cards = 4;
constexpr int Changes = 40;
constexpr int Ticks = 60;
constexpr double TonePeak = 0.15;
// Times it is played beside each load, each a new player.
constexpr int Runs = 2;

// Tone `loop` (0 or 1) of card `card` (1 to Cards): whole kHz, so that
// Heard::toneLevels tells each apart, from 6 to 13 kHz, where a tone cut by
// the edge of its 1 ms moves the level by the least.
inline double toneHz(int card, int loop)
{
    return 1000.0 * (4 + 2 * card + loop);
}

// The card shown after change i (0 to Changes-1), 1 to Cards; before it, the card of change i-1.
inline int cardAfter(int i)
{
    return (i + 1) % Cards + 1;
}

// The sounds' sources, to be encoded (see Tracks::encoded).
std::vector<Track> tracks();

// Compiles the game and writes it as a built game in folder; false when that fails.
bool write(const std::vector<Track>& tracks, const QString& folder);

}
