#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Sound and movie files made for the tests.
class MediaFixtures {
public:
    struct Track {
        enum class Kind { Sound, Video };
        Kind kind = Kind::Sound;
        int sampleRate = 8000;
        int channels = 1;
    };

    // Runs sox with the arguments; false when it is missing or fails.
    static bool sox(const QStringList& arguments);
    // Runs ffmpeg quietly with the arguments, overwriting its output; false
    // when it is missing or fails.
    static bool ffmpeg(const QStringList& arguments);

    // A file of three tenths of a second in the given libavformat format whose
    // tracks are raw 16-bit PCM sound and raw grey video, in the order given.
    static bool writeTracks(const QString& path, const char* format, const std::vector<Track>& tracks);

    // A quarter-second tone encoded with a libavcodec encoder; false when
    // the encoder is missing or fails.
    static bool encodeTone(const QString& path, const char* encoder, const char* format, int sampleRate);
};
