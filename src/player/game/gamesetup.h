#pragma once

#include "model/project/project.h"

#include <QString>
#include <memory>

class CompiledTables;

// What a run of a game starts from: the open project, whose cards, sounds,
// sprites and settings the game window shares (the same objects, not
// copies), the project's compiled program, and the game's name.
struct GameSetup {
    ProjectPtr project;
    // The compiled program; none runs no global script.
    std::shared_ptr<CompiledTables> program;
    // The project file's name, or "Untitled".
    QString gameName = QStringLiteral("Untitled");
    // The base of the scripts' file names for a stand-alone game; none: the
    // project file's folder, as in a run inside the editor.
    FolderItem rootFolder;
    // The variables viewer opens with the run (the editor's preference).
    bool showVariables = false;
    // A built game played by its player: no Debug menu, and a script error
    // offers Quit where the author's run offers Debug Script.
    bool standalone = false;
};
