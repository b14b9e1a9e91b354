#pragma once

#include <QString>
#include <cstdint>
#include <functional>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

// Decodes a sound track and encodes it anew, for a codec that the movie
// cannot carry: losslessly into ALAC, or into AAC at a bitrate no lower than
// the track's own.
class TrackEncoder {
public:
    enum class Codec { Alac, Aac };

    TrackEncoder() = default;
    ~TrackEncoder();
    TrackEncoder(const TrackEncoder&) = delete;
    TrackEncoder& operator=(const TrackEncoder&) = delete;

    // sourceBitRate is the track's bits per second, 0 when unknown. False
    // when the track cannot be decoded or the encoder not opened.
    bool open(const AVStream& source, Codec codec, int64_t sourceBitRate);
    // The open encoder, whose parameters the movie's stream takes.
    const AVCodecContext& encoder() const { return *encoder_; }

    // Every encoded packet, its times in the encoder's time base; false stops
    // the encoding.
    using Sink = std::function<bool(AVPacket&)>;
    // Decodes a packet of the track (nullptr at its end, which drains every
    // stage) and encodes what it gives.
    bool add(const AVPacket* packet, const Sink& sink);

    // The samples per channel given to the encoder, its padding left out.
    int64_t samples() const { return samplesQueued_; }

    // Why the last call failed.
    const QString& error() const { return error_; }

private:
    bool fail(const QString& message);
    bool fail(const QString& message, int code);
    bool openDecoder(const AVStream& source);
    bool openEncoder(Codec codec, int64_t sourceBitRate);
    bool openConverter();
    bool decodeFrames(const Sink& sink);
    // Converts samples into the queue; null input drains the converter.
    bool convert(const uint8_t* const* samples, int count);
    // Encodes whole frames from the queue; at the end the rest too, and drains.
    bool encodeQueued(bool end, const Sink& sink);
    bool receivePackets(const Sink& sink);

    AVCodecContext* decoder_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    SwrContext* converter_ = nullptr;
    AVAudioFifo* queue_ = nullptr;
    AVFrame* decoded_ = nullptr;
    AVPacket* encoded_ = nullptr;
    uint8_t** converted_ = nullptr;
    int convertedRoom_ = 0;
    int64_t samplesEncoded_ = 0;
    int64_t samplesQueued_ = 0;
    QString error_;
};
