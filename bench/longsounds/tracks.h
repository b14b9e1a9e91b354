#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The benchmark's ten-minute MP3 tracks, each a sound of the game.
struct Track {
    QByteArray name;
    QString source; // ffmpeg's lavfi source of its sound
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

// "a1" to "a20" (different tones), "burst", and "c1" to "c5" (the switched
// tones): encoded by ffmpeg side by side, into folder, and imported. Empty
// when ffmpeg or the import failed.
std::vector<Track> make(const QString& folder);

}
