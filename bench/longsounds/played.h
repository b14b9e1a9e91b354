#pragma once

#include "recording.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

struct Mark {
    QString name;
    int value = 0;
    double ms = 0; // when it was read, on the benchmark's clock
};

// What a game's play gave: the marks its script wrote (see GameFile::mark)
// and the recording.
struct Played {
    std::vector<Mark> marks;
    QString memoryBefore;
    QString memoryLooping;
    std::vector<double> samples;
    double firstSampleMs = 0;
    // Whether the recording holds all that was played: a recorder that stopped early is told.
    bool recordedWhole = false;

    // The sample of the recording taken at a moment of the benchmark's clock.
    double sampleAt(double ms) const { return (ms - firstSampleMs) * Recording::Rate / 1000; }

    std::vector<Mark> named(const char* name) const
    {
        std::vector<Mark> found;
        std::copy_if(marks.begin(), marks.end(), std::back_inserter(found),
                     [&](const Mark& mark) { return mark.name == QLatin1String(name); });
        return found;
    }
};

// Plays the built game in folder `game` in the player into the running sound
// server, recording what it plays into a file in folder, until the game's
// "done" mark; nothing, after saying why, when the game does not get there.
// The marks "ready" and "memory" take the player's memory.
std::optional<Played> play(const QString& player, const QString& game, const QString& folder);

// Plays the game `times` times, each in a new player; the plays that got to
// their "done" mark.
std::vector<Played> playTimes(const QString& player, const QString& game, const QString& folder, int times);
