// Runs a built game in the Release player, playing into a PulseAudio server
// of its own with a null output, and prints the ticks its first PLAYSOUND of
// a ten-minute MP3 and of a ten-minute Ogg Vorbis held the script (read from
// TICKS before and after), and the player's memory (current and peak
// resident size) before any sound and after twenty three-minute sounds have
// each been played for half a second. The sounds are the encoders' files as
// they are. Prints figures; asserts nothing.
#include "framework/soundserver/soundserver.h"
#include "model/project/project.h"
#include "common/builtgame.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Bounds each encode, the whole run of the player and the last wait for its exit, separately. The
// script's own waits come to 60 + 2 * 30 + 20 * 30 + 60 = 780 ticks, about 13 s at 60 a second, so
// the rest is room for loading and decoding.
constexpr int LimitMs = 300000;
constexpr int ShortSounds = 20;

// False when ffmpeg is absent, runs past the limit, crashes or exits with an error, as it does
// without the encoder asked for.
bool encode(const QString& path, int seconds, const char* encoder)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds),
                  QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"), QString::fromLatin1(encoder),
                  QStringLiteral("-b:a"), QStringLiteral("128k"), path});
    return ffmpeg.waitForFinished(LimitMs) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names played here must match those writeGame() gives the sounds. For "mp3" the loop writes
// LET T = TICKS, PLAYSOUND "mp3", LET MP3 = TICKS - T with no WAIT between, so the difference is
// what PLAYSOUND itself took.
QByteArray script()
{
    // The wait leaves main(), which looks about every 100 ms, time to read the memory before the
    // first sound starts.
    QByteArray text = "NOTEALERT \"before\"\rWAIT 60\r";
    for (const char* name : {"mp3", "ogg"}) {
        text += "LET T = TICKS\rPLAYSOUND \"" + QByteArray(name) + "\"\rLET " + QByteArray(name).toUpper()
                + " = TICKS - T\rWAIT 30\rSTOPSOUND \"" + QByteArray(name) + "\"\r";
    }
    for (int i = 1; i <= ShortSounds; ++i)
        text += "PLAYSOUND \"s" + QByteArray::number(i) + "\"\rWAIT 30\rSTOPSOUND \"s" + QByteArray::number(i) + "\"\r";
    // main() matches this wording to find the two figures. The wait keeps the player alive while
    // its memory is read; after QUIT there would be no process to ask.
    text += "NOTEALERT \"after mp3=\" + STR$(MP3) + \" ogg=\" + STR$(OGG)\rWAIT 60\rQUIT\r";
    return text;
}

bool writeGame(const QString& folder, const QByteArray& mp3, const QByteArray& ogg, const QByteArray& shortOgg)
{
    Project project;
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Settings.WindowSize = 1;
    project.GlobalScripts.resize(Project::GlobalEventCount);
    const auto add = [&](const QByteArray& name, const QByteArray& data) {
        auto sound = std::make_shared<QVSound>();
        sound->name = name;
        sound->data = data;
        sound->isQuickTimeSound = true;
        project.Sounds.append(sound);
    };
    add("mp3", mp3);
    add("ogg", ogg);
    // The same bytes go in under twenty names, s1 to s20, so the player is given twenty separate
    // sounds from one encode.
    for (int i = 1; i <= ShortSounds; ++i)
        add("s" + QByteArray::number(i), shortOgg);
    auto card = std::make_shared<QVCard>();
    card->Scripts[0] = script();
    project.Cards.append(card);
    return writeBuiltGame(project, folder, QStringLiteral("Sounds"));
}

// Resident and peak resident megabytes of a running process.
QString memory(qint64 pid)
{
    const QString status = QString::fromLatin1(contents(QStringLiteral("/proc/%1/status").arg(pid)));
    // The kernel gives kB: "VmRSS: 204800 kB" becomes "200". A field not found, as when the
    // process has gone, becomes "0".
    const auto field = [&](const char* name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s*(\\d+) kB")).match(status);
        return QString::number(match.captured(1).toDouble() / 1024, 'f', 0);
    };
    return QStringLiteral("rss_mb=%1 peak_mb=%2").arg(field("VmRSS"), field("VmHWM"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString mp3 = folder.filePath(QStringLiteral("ten.mp3"));
    const QString ogg = folder.filePath(QStringLiteral("ten.ogg"));
    const QString shortOgg = folder.filePath(QStringLiteral("three.ogg"));
    if (!encode(mp3, 600, "libmp3lame") || !encode(ogg, 600, "libvorbis") || !encode(shortOgg, 180, "libvorbis")) {
        std::printf("sounds not_made (ffmpeg with libmp3lame and libvorbis needed)\n");
        return 1;
    }
    const QString game = folder.filePath(QStringLiteral("game"));
    if (!writeGame(game, contents(mp3), contents(ogg), contents(shortOgg))) {
        std::printf("game not_written\n");
        return 1;
    }
    SoundServer server;
    if (!server.start()) {
        std::printf("sound_server not_started (pulseaudio needed)\n");
        return 1;
    }
    QProcess player;
    // Copied after the server has started, so that anything start() sets in this process's
    // environment reaches the player too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script's NOTEALERT texts are awaited on the player's standard error, which the loop
    // below reads.
    environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(VIRIRIV_PLAYER), {game});
    QByteArray said;
    QString before;
    const QDeadlineTimer limit(LimitMs);
    while (player.state() != QProcess::NotRunning && !limit.hasExpired()) {
        player.waitForReadyRead(100);
        said += player.readAllStandardError();
        // Taken once, at the first sight of the message; the text only grows, so later rounds
        // would match again.
        if (before.isEmpty() && said.contains("before"))
            before = memory(player.processId());
        // Matched against all the text so far, since a message may arrive in pieces. The \s*
        // allows for a space STR$ may put before a number.
        const QRegularExpressionMatch after =
            QRegularExpression(QStringLiteral("after mp3=\\s*(\\d+) ogg=\\s*(\\d+)")).match(QString::fromLatin1(said));
        if (after.hasMatch()) {
            std::printf("first_playsound_ticks mp3_10min=%s ogg_10min=%s\n", qPrintable(after.captured(1)),
                        qPrintable(after.captured(2)));
            std::printf("before_any_sound %s\n", qPrintable(before));
            std::printf("after_%d_three_minute_sounds %s\n", ShortSounds, qPrintable(memory(player.processId())));
            // The figures are already printed, so how the player ends doesn't change the result.
            player.waitForFinished(LimitMs);
            return 0;
        }
    }
    // Reached at the limit, and also when the player ended or never started without giving the
    // last message; what it did say is printed to tell which.
    player.kill();
    player.waitForFinished();
    std::printf("not_finished within %d s: %s\n", LimitMs / 1000, said.constData());
    return 1;
}
