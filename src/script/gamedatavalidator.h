#pragma once

#include <QString>

class Project;

// Checks, before a game data file is written, that every name, text, count
// and number of the project fits its field in the file's compiled records.
class GameDataValidator
{
public:
    // Shows the first problem and answers false. Every sound must have data
    // and be a QuickTime sound.
    static bool CanWrite(const Project& project, const QString& gameName);
};
