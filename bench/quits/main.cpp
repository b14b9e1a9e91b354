// Plays a game in the Release player as a built game, and in the Release
// editor as Run This Card, on the X server of DISPLAY (run it under
// tests/support/xvfb/ownxserver, with --window-manager or without), playing
// into a PulseAudio server of its own with a null output. Every tick the
// game's script LOOPSOUNDs the same twenty ten-minute MP3 sounds (stored as
// the editor's import stores them) and WAITs a tick. Each way of quitting
// (Ctrl+Q, the window manager's close, Ctrl+Alt+., the File menu's Quit) is
// asked for a number of times, 0 to 2 s after the
// first card shows; prints how many of the requests ended the game within
// 30 s (the player's exit; in the editor, the game window's end), and the
// median and longest time from the request to that end.
// bench_quits [tries] [player] [editor] asks each way that often instead of
// 10, of those programs instead of the build's. Prints figures; asserts
// nothing.
#include "common/builtgame.h"
#include "common/importedsound.h"
#include "framework/files/binarystream.h"
#include "framework/soundserver/soundserver.h"
#include "model/files/projectwriter.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int LimitMs = 30000;
constexpr int Sounds = 20;

bool encode(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=44100:duration=600"), QStringLiteral("-ac"),
                  QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                  QStringLiteral("128k"), path});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

QByteArray script()
{
    QByteArray text = "OPENOUTFILE 2, \"shown.txt\"\rFILEWRITELINE 2, \"1\"\rCLOSEOUTFILE 2\r"
                      "FOR t = 1 TO 2000000000\r";
    for (int i = 1; i <= Sounds; ++i)
        text += "LOOPSOUND \"s" + QByteArray::number(i) + "\"\r";
    return text + "WAIT 1\rNEXT\r";
}

Project project(const QByteArray& mp3)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Settings.WindowSize = 1;
    project.GlobalScripts.resize(Project::GlobalEventCount);
    for (int i = 1; i <= Sounds; ++i) {
        auto sound = std::make_shared<QVSound>();
        sound->name = "s" + QByteArray::number(i);
        sound->data = mp3;
        sound->isQuickTimeSound = true;
        project.Sounds.append(sound);
    }
    auto card = std::make_shared<QVCard>();
    card->Scripts[0] = script();
    project.Cards.append(card);
    return project;
}

bool writeProject(const Project& project, const QString& path)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size();
}

bool key(const QString& keys)
{
    return XInput::xdotool({QStringLiteral("key"), keys});
}

struct Way {
    const char* name;
    std::function<bool(const QString& window)> ask;
};

// The visible windows of the program whose title ends in " - Card 1".
QStringList cardWindows(const QProcess& program)
{
    const std::optional<QByteArray> found = XInput::xdotoolOutput(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(program.processId()), QStringLiteral("--name"), QStringLiteral(" - Card 1$")});
    return found ? QString::fromLatin1(*found).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

// Waits at most the limit for the condition.
bool within(const std::function<bool()>& condition)
{
    const QDeadlineTimer limit(LimitMs);
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// One program playing the game: started, its game window once the first
// card has shown (nothing when it did not show), and whether the game has
// ended.
struct Target {
    const char* name;
    std::function<QString(QProcess& program)> start;
    std::function<bool(QProcess& program, const QString& window)> ended;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int tries = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VIRIRIV_PLAYER);
    QTemporaryDir folder;
    const QString mp3 = folder.filePath(QStringLiteral("ten.mp3"));
    if (!encode(mp3)) {
        std::printf("sound not_made (ffmpeg with libmp3lame needed)\n");
        return 1;
    }
    const QString editorProgram = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(VIRIRIV_EDITOR);
    const QString game = folder.filePath(QStringLiteral("game"));
    const QString projectFile = folder.filePath(QStringLiteral("project/quits.qvproj"));
    const QByteArray sound = importedSound(mp3, folder.filePath(QStringLiteral("ten.mov")));
    const Project played = project(sound);
    Project built = played;
    if (sound.isEmpty() || !writeBuiltGame(built, game, QStringLiteral("Quits"))
        || !QDir().mkpath(folder.filePath(QStringLiteral("project"))) || !writeProject(played, projectFile)) {
        std::printf("game not_written\n");
        return 1;
    }
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/config"));
    SoundServer server;
    if (!server.start()) {
        std::printf("sound_server not_started (pulseaudio needed)\n");
        return 1;
    }
    const Way ways[] = {
        {"ctrl_q", [](const QString&) { return key(QStringLiteral("ctrl+q")); }},
        {"close", [](const QString& window) { return XInput::askToClose(window); }},
        {"ctrl_alt_period", [](const QString&) { return key(QStringLiteral("ctrl+alt+period")); }},
        // The menu bar's first title is File; Up from its top takes its last item, Quit.
        {"file_quit",
         [](const QString& window) {
             if (!XInput::clickAt(XWindows::geometry(window).topLeft() + QPoint(16, 10)))
                 return false;
             QThread::msleep(300);
             return key(QStringLiteral("Up")) && key(QStringLiteral("Return"));
         }},
    };
    const auto shown = [](const QString& folder) {
        return QFile::exists(folder + QStringLiteral("/shown.txt"));
    };
    const Target targets[] = {
        {"player",
         [&](QProcess& player) {
             QFile::remove(game + QStringLiteral("/shown.txt"));
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
             environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
             player.setProcessEnvironment(environment);
             player.start(program, {game});
             player.waitForStarted();
             QString window;
             within([&] {
                 window = cardWindows(player).value(0);
                 return player.waitForFinished(0) || (!window.isEmpty() && shown(game));
             });
             return shown(game) ? window : QString();
         },
         [](QProcess& player, const QString&) { return player.waitForFinished(20); }},
        {"editor",
         [&](QProcess& editor) {
             const QString beside = folder.filePath(QStringLiteral("project"));
             QFile::remove(beside + QStringLiteral("/shown.txt"));
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
             environment.insert(QStringLiteral("HOME"), home);
             environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
             editor.setProcessEnvironment(environment);
             editor.start(editorProgram, {projectFile});
             editor.waitForStarted();
             QString card;
             if (!within([&] { return !(card = cardWindows(editor).value(0)).isEmpty(); }) || !XInput::focus(card)
                 || !key(QStringLiteral("ctrl+shift+r")))
                 return QString();
             // The game window: the largest of the new windows of that title (the
             // search finds the canvas and the menu bar inside it too).
             QString window;
             within([&] {
                 window.clear();
                 int largest = 0;
                 for (const QString& each : cardWindows(editor)) {
                     const QRect place = XWindows::geometry(each);
                     if (each != card && place.width() * place.height() > largest) {
                         largest = place.width() * place.height();
                         window = each;
                     }
                 }
                 return !window.isEmpty() && !XWindows::viewable(card) && shown(beside);
             });
             return shown(beside) ? window : QString();
         },
         [](QProcess&, const QString& window) { return !XWindows::viewable(window); }},
    };
    QRandomGenerator random(96);
    for (const Target& target : targets) {
        for (const Way& way : ways) {
            int ended = 0;
            std::vector<double> seconds;
            for (int i = 0; i < tries; ++i) {
                QProcess process;
                const QString window = target.start(process);
                if (window.isEmpty() || !XInput::focus(window)) {
                    std::printf("%s %s try %d: no game window: %s\n", target.name, way.name, i + 1,
                                process.readAllStandardError().right(400).constData());
                } else {
                    QThread::msleep(random.bounded(2000));
                    QElapsedTimer clock;
                    clock.start();
                    if (way.ask(window) && within([&] { return target.ended(process, window); })) {
                        ++ended;
                        seconds.push_back(clock.elapsed() / 1000.0);
                    }
                }
                process.kill();
                process.waitForFinished();
            }
            std::sort(seconds.begin(), seconds.end());
            std::printf("%s %s ended=%d/%d median_s=%.2f max_s=%.2f\n", target.name, way.name, ended, tries,
                        seconds.empty() ? 0.0 : seconds[seconds.size() / 2], seconds.empty() ? 0.0 : seconds.back());
            std::fflush(stdout);
        }
    }
    return 0;
}
