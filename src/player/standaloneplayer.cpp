#include "player/standaloneplayer.h"

#include "framework/dialogtools.h"
#include "gl/vxglpicture.h"
#include "player/faultyscript.h"
#include "player/gamedatalocation.h"
#include "player/gamewindow.h"
#include "player/playerapplication.h"
#include "script/gamedatafilereader.h"

#include <QApplication>
#include <QPointer>

int StandalonePlayer::Run(const QString& path, const QString& programFolder)
{
    const FolderItem dataFile =
        path.isEmpty() ? GameDataLocation::BesideProgram(programFolder) : GameDataLocation::FromPath(path);
    // Serves the run-time bar's New, Open, Save and Quit.
    PlayerApplication application;
    ProblemReport problem;
    if (dataFile.isNull()) {
        problem = {QStringLiteral("The game's data file could not be found."),
                   path.isEmpty() ? programFolder : path};
    } else {
        problem = Start(dataFile);
    }
    if (problem.found()) {
        DialogTools::Show(problem);
        return 1;
    }
    // The game ends when its window goes, also when it went during the start.
    if (QPointer<GameWindow> game = GameWindow::Existing()) {
        QObject::connect(game, &QObject::destroyed, qApp, &QCoreApplication::quit);
        QApplication::exec();
    }
    return 0;
}

ProblemReport StandalonePlayer::Start(const FolderItem& dataFile)
{
    const GameDataReadResult read = GameDataFileReader::Read(dataFile);
    if (read.problem.found())
        return read.problem;

    // Sprites are drawn through textures of the drawing layer.
    VXGLPicture::registerWithModel();
    GameSetup setup;
    setup.project = read.project;
    setup.program = read.program;
    setup.gameName = read.gameName;
    setup.rootFolder = GameDataLocation::RootFolder(dataFile);
    setup.standalone = true;
    GameWindow* game = GameWindow::Fetch(setup);
    // Debug Script ends the run and names the script in error; the player has
    // no editor to restore and no compiler to restart with.
    QObject::connect(&game->session(), &GameSession::debugScriptRequested, game, &FaultyScript::Show);
    game->Start(setup.project->Settings.begincard);
    return {};
}
