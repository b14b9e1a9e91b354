#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The benchmark's tracks, each a sound of its games.
struct Track {
    QByteArray name;
    QString source; // ffmpeg's lavfi source of its sound
    QString format; // the file it is encoded into: mp3, ogg (Vorbis), flac or wav
    QByteArray sound; // as the editor's import stores it
};

namespace Tracks {

constexpr int Loops = 20;
constexpr int Switched = 5;
// The burst that opens the restarted track: a chirp from 500 Hz rising
// 40 kHz a second, at this share of full scale, the rest of the track a tone
// 30 times softer.
constexpr int BurstMs = 100;
constexpr double BurstPeak = 0.5;
constexpr double ChirpStartHz = 500;
constexpr double ChirpRiseHz = 40000;

// The tone of switched track i (1 to Switched), far enough apart to tell in 5 ms.
inline double switchedHz(int i)
{
    return 600.0 * i;
}

// The sounds asked for together, each opening with a chirp of a band of its
// own (its index here) and then a tone 3 times softer, below every band: a
// short WAV, a 2 s MP3, a ten-minute MP3 and a ten-minute FLAC.
inline const char* const Opened[] = {"wav", "loop", "mp3", "flac"};
constexpr int OpenedCount = 4;
constexpr int OpeningMs = 20;
constexpr double OpeningPeak = 0.15;
constexpr double OpeningRiseHz = 75000;

// Where the chirp of band b starts; it rises 1500 Hz.
inline double openingHz(int band)
{
    return 600.0 + 2000 * band;
}

// A sound of `seconds` at 44.1 kHz, to be encoded as `format`, that opens
// with the chirp of `band` (OpeningMs long, from openingHz(band), at
// OpeningPeak) and then holds a tone 3 times softer, below every band. A loop
// of it opens each pass with the chirp.
Track chirped(const QByteArray& name, int band, double seconds, const QString& format);

// A steady tone of `hz` at `peak` of full scale for `seconds`, at 44.1 kHz,
// to be encoded as `format`.
Track tone(const QByteArray& name, double hz, double peak, double seconds, const QString& format);

// The sources encoded by ffmpeg side by side, into folder, and imported.
// Empty when ffmpeg or the import failed.
std::vector<Track> encoded(std::vector<Track> sources, const QString& folder);

// "a1" to "a20" (different tones), "burst", and "c1" to "c5" (the switched
// tones), all ten-minute MP3s, and the Opened sounds, encoded.
std::vector<Track> make(const QString& folder);

}
