#pragma once

#include "tracks.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Built games of one card whose script is given.
namespace GameFile {

// A statement that writes "mark NAME N" as a note (to the player's standard
// error), N the value of the expression: the benchmark reads the moments it
// measures from them.
QByteArray mark(const char* name, const QByteArray& value = "TICKS");

// Compiles a game that holds the tracks its script names (in quotes) and runs
// the script on its card, and writes it as a built game in folder; false when
// that fails.
bool write(const std::vector<Track>& tracks, const QByteArray& script, const QString& folder);

}
