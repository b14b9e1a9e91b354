/*
 * Makes the benchmark's sounds from formulas. A Track starts as an ffmpeg source expression, with
 * its sound empty; encoded() has ffmpeg write each to a file, waits for all of them, and then
 * fills in the sound from the import. A track's name is also its file name in the folder, so names
 * within one list must differ.
 */
#include "tracks.h"

#include "common/importedsound.h"

#include <QProcess>
#include <QThread>
#include <memory>

namespace {

constexpr int Seconds = 600;

// Seconds of each Opened sound.
constexpr double OpenedSeconds[] = {0.5, 2, Seconds, Seconds};
// Runs parallel to OpenedSeconds and Tracks::Opened: opened() reads all three at the same band.
const char* const OpenedFormats[] = {"wav", "mp3", "mp3", "flac"};

Track opened(int band)
{
    return Tracks::chirped(Tracks::Opened[band], band, OpenedSeconds[band], QString::fromLatin1(OpenedFormats[band]));
}

std::vector<Track> sources()
{
    std::vector<Track> tracks;
    const QString sine = QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2");
    const QString mp3 = QStringLiteral("mp3");
    for (int i = 1; i <= Tracks::Loops; ++i)
        tracks.push_back({"a" + QByteArray::number(i), sine.arg(250 + 50 * i).arg(Seconds), mp3, {}});
    // The phase's t*t term takes half the rise, as frequency is the phase's derivative: 500*t +
    // 20000*t*t sounds at 500 + 40000*t Hz, so 4500 Hz at the end of the 0.1 s. The single quotes
    // keep ffmpeg from taking the commas as separators between filters.
    tracks.push_back({"burst",
                      QStringLiteral("aevalsrc='if(lt(t,%1),%2*sin(2*PI*(%3*t+%4*t*t)),%5*sin(2*PI*440*t))'"
                                     ":s=44100:d=%6")
                          .arg(Tracks::BurstMs / 1000.0)
                          .arg(Tracks::BurstPeak)
                          .arg(Tracks::ChirpStartHz)
                          .arg(Tracks::ChirpRiseHz / 2)
                          .arg(Tracks::BurstPeak / 30)
                          .arg(Seconds),
                      mp3,
                      {}});
    for (int i = 1; i <= Tracks::Switched; ++i)
        tracks.push_back({"c" + QByteArray::number(i), sine.arg(Tracks::switchedHz(i)).arg(Seconds), mp3, {}});
    for (int band = 0; band < Tracks::OpenedCount; ++band)
        tracks.push_back(opened(band));
    return tracks;
}

// Any format not named here is encoded as MP3.
QStringList codec(const QString& format)
{
    if (format == QLatin1String("flac"))
        return {QStringLiteral("-c:a"), QStringLiteral("flac")};
    if (format == QLatin1String("wav"))
        return {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")};
    if (format == QLatin1String("ogg"))
        return {QStringLiteral("-c:a"), QStringLiteral("libvorbis")};
    return {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k")};
}

// Only starts the encoder; the caller must wait with finished() before using the file, and
// destroying the QProcess earlier would kill it. Needs ffmpeg on the PATH, and -y overwrites a
// file already there.
std::unique_ptr<QProcess> encode(const Track& track, const QString& path)
{
    auto ffmpeg = std::make_unique<QProcess>();
    ffmpeg->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg->start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"), track.source, QStringLiteral("-ac"),
                              QStringLiteral("2")}
                      + codec(track.format) + QStringList{path});
    return ffmpeg;
}

// Waits up to ten minutes. An encoder that could not start, timed out, crashed or returned an
// error counts as failed.
bool finished(QProcess& process)
{
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

}

// Bands do not overlap: band 0 sweeps 600 to 2100 Hz in its 20 ms, band 1 2600 to 4100 Hz. The
// tone after it is 250 to 400 Hz for bands 0 to 3, under the lowest chirp.
Track Tracks::chirped(const QByteArray& name, int band, double seconds, const QString& format)
{
    return {name,
            QStringLiteral("aevalsrc='if(lt(t,%1),%2*sin(2*PI*(%3*t+%4*t*t)),%5*sin(2*PI*%6*t))':s=44100:d=%7")
                .arg(OpeningMs / 1000.0)
                .arg(OpeningPeak)
                .arg(openingHz(band))
                .arg(OpeningRiseHz / 2)
                .arg(OpeningPeak / 3)
                .arg(250 + 50 * band)
                .arg(seconds),
            format,
            {}};
}

Track Tracks::tone(const QByteArray& name, double hz, double peak, double seconds, const QString& format)
{
    return {name, QStringLiteral("aevalsrc='%1*sin(2*PI*%2*t)':s=44100:d=%3").arg(peak).arg(hz).arg(seconds), format, {}};
}

std::vector<Track> Tracks::make(const QString& folder)
{
    return encoded(sources(), folder);
}

std::vector<Track> Tracks::encoded(std::vector<Track> tracks, const QString& folder)
{
    const auto file = [&](const Track& track) { return folder + QLatin1Char('/') + track.name + QLatin1Char('.') + track.format; };
    // As many encoders at once as there are cores.
    std::vector<std::unique_ptr<QProcess>> running;
    size_t next = 0;
    bool encoded = true;
    while (next < tracks.size() || !running.empty()) {
        // Fills the free places first, then waits for the oldest encoder: with 8 cores, 8 start at
        // once and each wait makes room for one more.
        if (next < tracks.size() && int(running.size()) < QThread::idealThreadCount()) {
            running.push_back(encode(tracks[next], file(tracks[next])));
            ++next;
            continue;
        }
        // finished() stands first so that it runs even after a failure; the other way round, &&
        // would skip the wait and the erase would kill a running encoder.
        encoded = finished(*running.front()) && encoded;
        running.erase(running.begin());
    }
    if (!encoded)
        return {};
    for (Track& track : tracks) {
        track.sound = importedSound(file(track), folder + QLatin1Char('/') + track.name + QStringLiteral(".mov"));
        if (track.sound.isEmpty())
            return {};
    }
    return tracks;
}
