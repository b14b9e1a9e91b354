/*
 * Builds the Windows game with the same GameBuild steps as the Mac one, after first refusing
 * projects with sounds it cannot carry over. The chosen name serves as the folder, the program and
 * the game name at once. A step that returns false has already reported and cleaned up, so true is
 * simply passed on.
 */
#include "gamebuild/windowsgamebuild.h"

#include "gamebuild/gamebuild.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "model/project/project.h"

bool WindowsGameBuild::CompileWindows(const Project& project, const CompiledTables& tables,
                                      const BuildChoices& choices, QString& folder)
{
    // Checked before the save dialog and before a GameBuild exists, so a refusal has nothing to
    // undo. The first such sound ends the search.
    for (const QVSoundPtr& sound : project.Sounds) {
        Framework::yield();
        if (!sound->isQuickTimeSound) {
            DialogTools::FatalVerbose(
                QStringLiteral("This project contains old-style System 7 sounds, which are not supported on Windows."),
                QStringLiteral("Convert the sounds to QuickTime and try again."));
            return true;
        }
    }
    const FolderItem chosen = GameBuild::ChoosePlace(QStringLiteral("Save compiled Windows game as:"), project,
                                                     folder, GameBuild::GameName(project));
    if (chosen.isNull())
        return true;
    folder = chosen.Parent().path();
    GameBuild build(project, tables, choices);
    try {
        build.Start();
        const QString gameName = chosen.Name();
        // The order matters: game() is null until CreateGame succeeds, and the || chain reaches
        // CopyPlayer only after that. A chosen "Maze" gives Maze/Maze.exe.
        if (!build.FindPlayer(QStringLiteral("Windows")) || !build.ClearPlace(chosen)
            || !build.CreateGame(chosen, {QStringLiteral("Resources")})
            || !build.CopyPlayer(build.game().Child(gameName + QStringLiteral(".exe"))))
            return true;
        build.Writing();
        if (!build.WriteData(build.game().Child(QStringLiteral("Resources")).Child(QStringLiteral("GAME.DAT")), gameName))
            return true;
        // A failed archive does not change the result, since the game folder is complete by now.
        build.Zip();
        build.Finish();
        return false;
    } catch (const std::exception& error) {
        build.Abandon(error, QStringLiteral("CompileSetup.CompileWindows. The game may not have been compiled"));
        return true;
    }
}
