#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"

#include <QString>
#include <functional>

class GameWindow;

// The stand-alone game player: reads a built game's data file and runs the
// game as a run inside the editor does, with no editor window.
class StandalonePlayer
{
public:
    // The program's exit statuses.
    static constexpr int GameQuit = 0;
    static constexpr int GameUnreadable = 1;
    static constexpr int GameEndedOnError = 2;

    // Finds the data file (the path given, else beside the program), reads
    // it and runs the game until it ends; Restart Game after a script error
    // reads it again and starts it afresh. A game that cannot be found or
    // read shows its message and gives GameUnreadable; a game that ends gives
    // GameQuit, or GameEndedOnError when its player quit at a script error.
    static int Run(const QString& path, const QString& programFolder);
    // Reads the game and opens its window at the start card, handing the
    // window (and with it the run's session) to the wiring (when given)
    // before the game starts; the problem found instead, with nothing opened.
    using Wiring = std::function<void(GameWindow&)>;
    static ProblemReport Start(const FolderItem& dataFile, const Wiring& wiring = {});
};
