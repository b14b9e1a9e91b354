#pragma once

#include "gamebuild/buildchoices.h"

#include <QString>

class CompiledTables;
class Project;

// The Windows game: a folder NAME holding the player as NAME.exe and the
// data file Resources/GAME.DAT with the game's picture and sound files.
class WindowsGameBuild {
public:
    // Refuses old-style sounds, asks where to save the game, starting in the
    // folder (beside the project when empty), and builds it there; true when
    // the build was refused, cancelled or failed, false when the game is
    // complete. The folder becomes the one chosen.
    static bool CompileWindows(const Project& project, const CompiledTables& tables, const BuildChoices& choices,
                               QString& folder);
};
