#pragma once

#include "framework/folderitem.h"
#include "framework/problemreport.h"

#include <QString>

// The stand-alone game player: reads a built game's data file and runs the
// game as a run inside the editor does, with no editor window.
class StandalonePlayer
{
public:
    // Finds the data file (the path given, else beside the program), reads
    // it and runs the game until it ends. A game that cannot be found or
    // read shows its message and gives 1; a game that ends gives 0.
    static int Run(const QString& path, const QString& programFolder);
    // Reads the game and opens its window at the start card; the problem
    // found instead, with nothing opened.
    static ProblemReport Start(const FolderItem& dataFile);
};
