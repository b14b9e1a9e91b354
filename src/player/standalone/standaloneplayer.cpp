#include "player/standalone/standaloneplayer.h"

#include "framework/dialogs/dialogtools.h"
#include "gl/vxglpicture.h"
#include "player/standalone/gamedatalocation.h"
#include "player/game/gamewindow.h"
#include "player/standalone/playerapplication.h"
#include "script/tables/gamedatafilereader.h"

#include <QApplication>
#include <QPointer>

int StandalonePlayer::Run(const QString& path, const QString& programFolder)
{
    const FolderItem dataFile =
        path.isEmpty() ? GameDataLocation::BesideProgram(programFolder) : GameDataLocation::FromPath(path);
    // Serves the run-time bar's New, Open, Save and Quit.
    PlayerApplication application;
    if (dataFile.isNull()) {
        DialogTools::Show({QStringLiteral("The game's data file could not be found."),
                           path.isEmpty() ? programFolder : path});
        return GameUnreadable;
    }
    int status = GameQuit;
    bool restart = false;
    // Hears each run's end at a script error, for as long as the player runs.
    QObject runs;
    // The window of the run under way.
    QPointer<GameWindow> game;
    const auto wiring = [&](GameWindow& opened) {
        game = &opened;
        application.follow(opened);
        GameSession& session = opened.session();
        QObject::connect(&session, &GameSession::restartRequested, &runs, [&restart] { restart = true; });
        QObject::connect(&session, &GameSession::quitAfterError, &runs, [&status] { status = GameEndedOnError; });
    };
    do {
        restart = false;
        game = nullptr;
        const ProblemReport problem = Start(dataFile, wiring);
        if (problem.found()) {
            DialogTools::Show(problem);
            return GameUnreadable;
        }
        // A run ends when its window goes, also when it went during the start.
        if (game && !game->closed()) {
            // exit, not quit: quit takes the application's quit sequence, which
            // runs once, and a restarted game needs a loop of its own.
            QObject::connect(game, &QObject::destroyed, qApp, [] { QCoreApplication::exit(); });
            QApplication::exec();
        }
    } while (restart);
    return status;
}

ProblemReport StandalonePlayer::Start(const FolderItem& dataFile, const Wiring& wiring)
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
    GameWindow* game = Window::make<GameWindow>(setup);
    if (wiring)
        wiring(*game);
    game->Start(setup.project->Settings.begincard);
    return {};
}
