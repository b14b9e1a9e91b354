#pragma once

#include "build/buildchoices.h"

class CompiledTables;
class Project;

// The Windows game: a folder NAME holding the player as NAME.exe and the
// data file Resources/GAME.DAT with the game's picture and sound files.
class WindowsGameBuild {
public:
    // Refuses old-style sounds, asks where to save the game and builds it
    // there; true when the build was refused, cancelled or failed, false
    // when the game is complete.
    static bool CompileWindows(const Project& project, const CompiledTables& tables, const BuildChoices& choices);
};
