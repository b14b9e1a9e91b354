#pragma once

#include "tracks.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Built games whose scripts are given.
namespace GameFile {

// A statement that writes "mark NAME N" as a note (to the player's standard
// error), N the value of the expression: the benchmark reads the moments it
// measures from them.
QByteArray mark(const char* name, const QByteArray& value = "TICKS");

// The scripts of one card.
struct Card {
    QByteArray openCard;
    QByteArray closeCard;
};

// Compiles a game that holds the tracks its scripts name (in quotes), its
// cards in order, the first shown first, and writes it as a built game in
// folder; false when that fails.
bool write(const std::vector<Track>& tracks, const std::vector<Card>& cards, const QString& folder);

// The same for a game of one card whose Open Card script is given.
bool write(const std::vector<Track>& tracks, const QByteArray& script, const QString& folder);

}
