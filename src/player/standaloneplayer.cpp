#include "player/standaloneplayer.h"

#include "framework/dialogtools.h"
#include "framework/numbers.h"
#include "framework/platform.h"
#include "framework/windowmodule.h"
#include "player/gamedatalocation.h"
#include "player/gamewindow.h"
#include "script/gamedatafilereader.h"

#include <QApplication>
#include <QPointer>

int StandalonePlayer::Run(const QString& path, const QString& programFolder)
{
    const FolderItem dataFile =
        path.isEmpty() ? GameDataLocation::BesideProgram(programFolder) : GameDataLocation::FromPath(path);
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
    QApplication::exec();
    return 0;
}

ProblemReport StandalonePlayer::Start(const FolderItem& dataFile)
{
    const GameDataReadResult read = GameDataFileReader::Read(dataFile);
    if (read.problem.found())
        return read.problem;

    GameSetup setup;
    setup.project = read.project;
    setup.program = read.program;
    setup.gameName = read.gameName;
    setup.rootFolder = GameDataLocation::RootFolder(dataFile);
    GameWindow* game = GameWindow::Fetch(setup);
    game->hide();
    game->state.Running = true;
    if (setup.project->Settings.Centered) {
        WindowModule::Center(game);
    } else {
        const QSize screen = Platform::mainScreenSize();
        const int32_t left = Numbers::toInt32(screen.width() / 2.0 - game->width() / 2.0);
        game->setGeometry(QRect(QPoint(left, 51), game->size()));
    }
    game->hide();

    QPointer<GameWindow> running = game;
    game->ChangeCard(setup.project->Settings.begincard);
    if (running && running->state.Running)
        running->mayDoMoved = true;
    return {};
}
