#pragma once

#include <cstdint>

struct AVFormatContext;
struct AVStream;

// How many samples a sound stream plays, where its file says so apart from
// its packets: a QuickTime or MP4 movie's edit list ends the sound there,
// which FFmpeg's movie reader gives as the stream's duration while its
// decoders go on to the end of the last packet (an encoder's padding).
class EditedLength {
public:
    // The samples at the stream's own rate, counted after those its edit
    // skips at the start; -1 when the file is no movie or gives no length.
    static int64_t of(const AVFormatContext& format, const AVStream& stream);
};
