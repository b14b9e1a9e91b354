/*
 * Runs a built game in a player process beside a recorder, picks the game's marks out of the
 * player's output and returns marks and samples on one clock. The clock starts first, then the
 * recorder, then the player, so that the recording is under way before the game makes a sound. One
 * loop serves both by turns, and a play counts only if its "done" mark was read.
 */
#include "played.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>
#include <sched.h>

namespace {

constexpr int LimitMs = 180000;

// Resident and peak resident megabytes of a running process.
QString memory(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    const QString status = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    // The file gives kB: 204800 becomes "200". A field that is not found, as when the process has
    // already gone, becomes "0".
    const auto field = [&](const char* name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s*(\\d+) kB")).match(status);
        return QString::number(match.captured(1).toDouble() / 1024, 'f', 0);
    };
    return QStringLiteral("rss_mb=%1 peak_mb=%2").arg(field("VmRSS"), field("VmHWM"));
}

// While it lives, this thread runs ahead of ordinary work (where the system
// lets it), so that the moments it reads the player's notes are the moments
// they were written, however busy the machine; the programs it starts run as
// ordinary ones.
class AheadOfLoad {
public:
    // SCHED_RESET_ON_FORK is what keeps the recorder and the player ordinary: both are started
    // while this thread is raised, and would otherwise inherit its priority and compete with it.
    AheadOfLoad()
    {
        sched_param parameter{};
        parameter.sched_priority = 1;
        (void)sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &parameter);
    }
    ~AheadOfLoad()
    {
        const sched_param parameter{};
        (void)sched_setscheduler(0, SCHED_OTHER, &parameter);
    }
};

}

std::optional<Played> play(const QString& player, const QString& game, const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    Played played;
    const AheadOfLoad ahead;
    Recording recording(folder + QStringLiteral("/recorded.raw"), clock);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(player, {game});
    const QRegularExpression markLine(QStringLiteral("^mark (\\w+)\\s*(-?\\d+)$"));
    QByteArray said;
    QByteArray unread;
    const QDeadlineTimer limit(LimitMs);
    // Output can outlast the process, so the loop goes on after the player's end until what it
    // wrote has been read; the last marks come just before QUIT.
    while (!limit.hasExpired() && (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0)) {
        // The short wait also sets how often the recording is looked at while the player is
        // silent.
        process.waitForReadyRead(5);
        // Taken before the output is read and parsed, so that this work does not delay the marks'
        // times. Marks read in one turn share one time.
        const double at = now();
        recording.look();
        unread += process.readAll();
        qsizetype end = 0;
        // Only whole lines are taken; the start of a line stays in unread until its end arrives.
        while ((end = unread.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(unread.left(end)).trimmed();
            said += unread.left(end + 1);
            unread.remove(0, end + 1);
            const QRegularExpressionMatch match = markLine.match(line);
            if (!match.hasMatch())
                continue;
            played.marks.push_back({match.captured(1), match.captured(2).toInt(), at});
            if (match.captured(1) == QLatin1String("ready"))
                played.memoryBefore = memory(process.processId());
            if (match.captured(1) == QLatin1String("memory"))
                played.memoryLooping = memory(process.processId());
        }
    }
    // Must be asked before the kill, after which the process has ended in either case.
    const bool ended = process.state() == QProcess::NotRunning;
    process.kill();
    process.waitForFinished();
    if (played.named("done").empty()) {
        if (ended)
            std::printf("  the player ended before the game had: %s\n", said.right(2000).constData());
        else
            std::printf("  the game did not finish within %d s: %s\n", LimitMs / 1000, said.right(2000).constData());
        return std::nullopt;
    }
    played.samples = recording.samples();
    played.firstSampleMs = recording.firstSampleMs();
    const double recordedMs = double(played.samples.size()) * 1000 / Recording::Rate;
    // With the first sample at 100 ms and "done" at 2100 ms, the mark falls on sample 96000, so
    // the recording must hold more than 96000 samples.
    played.recordedWhole = played.sampleAt(played.named("done").front().ms) < double(played.samples.size());
    if (!played.recordedWhole)
        std::printf("  the recording stopped after %.1f s, before the game ended: its figures are left out\n",
                    recordedMs / 1000);
    return played;
}

std::vector<Played> playTimes(const QString& player, const QString& game, const QString& folder, int times)
{
    std::vector<Played> plays;
    for (int i = 0; i < times; ++i) {
        if (std::optional<Played> played = play(player, game, folder))
            plays.push_back(std::move(*played));
    }
    return plays;
}
