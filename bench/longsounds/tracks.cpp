#include "tracks.h"

#include "common/importedsound.h"

#include <QProcess>
#include <QThread>
#include <memory>

namespace {

constexpr int Seconds = 600;

std::vector<Track> sources()
{
    std::vector<Track> tracks;
    const QString sine = QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2");
    for (int i = 1; i <= Tracks::Loops; ++i)
        tracks.push_back({"a" + QByteArray::number(i), sine.arg(250 + 50 * i).arg(Seconds), {}});
    tracks.push_back({"burst",
                      QStringLiteral("aevalsrc='if(lt(t,%1),%2*sin(2*PI*(%3*t+%4*t*t)),%5*sin(2*PI*440*t))'"
                                     ":s=44100:d=%6")
                          .arg(Tracks::BurstMs / 1000.0)
                          .arg(Tracks::BurstPeak)
                          .arg(Tracks::ChirpStartHz)
                          .arg(Tracks::ChirpRiseHz / 2)
                          .arg(Tracks::BurstPeak / 30)
                          .arg(Seconds),
                      {}});
    for (int i = 1; i <= Tracks::Switched; ++i)
        tracks.push_back({"c" + QByteArray::number(i), sine.arg(Tracks::switchedHz(i)).arg(Seconds), {}});
    return tracks;
}

std::unique_ptr<QProcess> encode(const Track& track, const QString& path)
{
    auto ffmpeg = std::make_unique<QProcess>();
    ffmpeg->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg->start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                   QStringLiteral("lavfi"), QStringLiteral("-i"), track.source, QStringLiteral("-ac"),
                   QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                   QStringLiteral("128k"), path});
    return ffmpeg;
}

bool finished(QProcess& process)
{
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

}

std::vector<Track> Tracks::make(const QString& folder)
{
    std::vector<Track> tracks = sources();
    const auto mp3 = [&](const Track& track) { return folder + QLatin1Char('/') + track.name + QStringLiteral(".mp3"); };
    // As many encoders at once as there are cores.
    std::vector<std::unique_ptr<QProcess>> running;
    size_t next = 0;
    bool encoded = true;
    while (next < tracks.size() || !running.empty()) {
        if (next < tracks.size() && int(running.size()) < QThread::idealThreadCount()) {
            running.push_back(encode(tracks[next], mp3(tracks[next])));
            ++next;
            continue;
        }
        encoded = finished(*running.front()) && encoded;
        running.erase(running.begin());
    }
    if (!encoded)
        return {};
    for (Track& track : tracks) {
        track.sound = importedSound(mp3(track), folder + QLatin1Char('/') + track.name + QStringLiteral(".mov"));
        if (track.sound.isEmpty())
            return {};
    }
    return tracks;
}
