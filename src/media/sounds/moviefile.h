#pragma once

#include "media/sounds/qtsoundtrack.h"

#include <QString>
#include <memory>

struct AVFormatContext;
struct AVCodecParameters;
class FileInput;

// A movie or audio file opened through libavformat, read under the
// regular-file rule.
class MovieFile {
public:
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    // Null when the file is no regular file, or no movie or audio file that
    // can be read.
    static std::unique_ptr<MovieFile> open(const QString& path);

    // Tracks are numbered from 1.
    int TrackCount() const;
    bool isSoundTrack(int number) const;
    QTSoundTrack SoundTrack(int number) const;

    AVFormatContext* context() const { return context_; }

private:
    MovieFile(std::unique_ptr<FileInput> input, AVFormatContext* context);
    // The compressor's four-character code, or its codec name when the
    // file gives no readable code.
    static QString compressorText(const AVCodecParameters& parameters);

    std::unique_ptr<FileInput> input_;
    AVFormatContext* context_;
};
