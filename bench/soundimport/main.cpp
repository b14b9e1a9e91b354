// Imports sound files as the media palette does (the sound track into the
// project's movie, read into the sound) and prints, for each, the file's size
// beside the stored sound's and the time taken; then the peak memory of
// importing a ten-hour FLAC, above the program's before it. Figures only:
// nothing is asserted.
//
// The files are made here with the project's FFmpeg libraries: ten minutes of
// two wandering tones over soft noise, as WAV, FLAC, Ogg Vorbis and MP3 at a
// few bitrates, Opus and AAC, and ten hours of 8 kHz silence as FLAC.

#include "framework/dialogs/dialogbackend.h"
#include "framework/files/folderitem.h"
#include "media/sounds/qtsoundextract.h"
#include "model/project/qvsound.h"
#include "player/standalone/streamdialogbackend.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using Clock = std::chrono::steady_clock;
using Samples = std::function<double(int64_t frame, int channel)>;

// Writes seconds of the samples through an encoder into a file.
bool encode(const QString& path, const char* encoderName, const char* format, int sampleRate, int channels,
            double seconds, int64_t bitRate, const Samples& samples)
{
    // Each early return false leaves the cleanup to the unique_ptr deleters. Whatever was written
    // by then stays at the path, so a false result says nothing about whether a file exists there.
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec)
        return false;
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> encoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    encoder->sample_rate = sampleRate;
    // The encoder's first listed sample format is taken, with S16 when it lists none. The switch
    // in the sample loop must know its packed form, or the whole encode returns false.
    encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->bit_rate = bitRate;
    // One tick is one sample frame, so a frame's timestamp is simply its index in the sound.
    encoder->time_base = AVRational{1, sampleRate};
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, format, nullptr) < 0)
        return false;
    // avformat_free_context does not close the file, so the deleter closes it first. That happens
    // as encode returns, after the trailer, so the caller can then read the full size.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> output(raw, [](AVFormatContext* c) {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    });
    if (avio_open(&output->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) < 0)
        return false;
    // This has to be set before avcodec_open2. Such containers keep the codec's setup data in
    // their own header, and avcodec_parameters_from_context copies it from the opened encoder.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0)
        return false;
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0)
        return false;
    // This is only a wish: avformat_write_header may choose another time base for the stream,
    // which is why drain rescales each packet's timestamps.
    stream->time_base = encoder->time_base;
    if (avformat_write_header(output.get(), nullptr) < 0)
        return false;
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    // Writes out the packets that are ready. The loop ends when the encoder wants more input or,
    // after the flush, has no more to give. Writing takes over the packet's data and leaves it
    // blank, so one packet serves throughout.
    auto drain = [&] {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = 0;
            if (av_interleaved_write_frame(output.get(), packet.get()) < 0)
                return false;
        }
        return true;
    };
    // A frame_size of 0 means that the encoder takes blocks of any length, as PCM does.
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 4096;
    const int64_t total = int64_t(sampleRate * seconds);
    const auto sampleFormat = AVSampleFormat(encoder->sample_fmt);
    const bool planar = av_sample_fmt_is_planar(sampleFormat);
    for (int64_t done = 0; done < total; done += frameSize) {
        frame->nb_samples = int(std::min<int64_t>(frameSize, total - done));
        // An encoder that takes neither a short last frame nor varying lengths gets a full one.
        // With blocks of 4096, ten minutes at 44100 Hz (26460000 frames) leave 3936 for the last;
        // such an encoder would get 4096, the rest being further samples past the end.
        if (!(codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            frame->nb_samples = frameSize;
        frame->format = sampleFormat;
        frame->sample_rate = sampleRate;
        // The length, format and layout must be set before the buffer is asked for. The unref
        // after sending clears them all, so each turn sets them again and gets a new buffer, never
        // one the encoder may still hold.
        if (av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
            return false;
        for (int s = 0; s < frame->nb_samples; ++s) {
            for (int c = 0; c < channels; ++c) {
                const double value = std::clamp(samples(done + s, c), -1.0, 1.0);
                // Planar formats have a plane for each channel; packed ones interleave the
                // channels in plane 0, where frame 3 of channel 1 in stereo is at index 7.
                const int index = planar ? s : s * channels + c;
                uint8_t* plane = frame->data[planar ? c : 0];
                // Asking for the packed form lets one case serve both layouts, such as S16 and
                // S16P.
                switch (av_get_packed_sample_fmt(sampleFormat)) {
                case AV_SAMPLE_FMT_S16:
                    reinterpret_cast<int16_t*>(plane)[index] = int16_t(value * 32767);
                    break;
                case AV_SAMPLE_FMT_S32:
                    // The 16-bit value goes into the upper half: 32767 becomes 2147418112, which
                    // still fits.
                    reinterpret_cast<int32_t*>(plane)[index] = int32_t(value * 32767) * 65536;
                    break;
                case AV_SAMPLE_FMT_FLT:
                    reinterpret_cast<float*>(plane)[index] = float(value);
                    break;
                default:
                    return false;
                }
            }
        }
        frame->pts = done;
        const int sent = avcodec_send_frame(encoder.get(), frame.get());
        av_frame_unref(frame.get());
        if (sent < 0 || !drain())
            return false;
    }
    // A null frame tells the encoder that the input has ended, so that drain gets the packets it
    // held back. They must be written before the trailer.
    if (avcodec_send_frame(encoder.get(), nullptr) < 0 || !drain())
        return false;
    return av_write_trailer(output.get()) >= 0;
}

// Two tones that wander over a few notes, over soft noise: something between
// a test tone and music for the encoders.
Samples music(int sampleRate)
{
    // Copies of the returned function share this generator, and each call draws one number from
    // it. The fixed seed gives the same noise on every run, as long as the calls come in the same
    // order.
    auto noise = std::make_shared<std::mt19937>(7);
    return [sampleRate, noise](int64_t frame, int channel) {
        const double t = double(frame) / sampleRate;
        // The note changes twice a second. At note 3 the first tone is 15 mod 12 = 3 semitones
        // above 220 Hz, about 261.6 Hz. The second also depends on the channel: 9 semitones above
        // 330 Hz on the left, 10 on the right.
        const double note = std::floor(t * 2);
        const double f1 = 220 * std::pow(2.0, std::fmod(note * 5, 12) / 12);
        const double f2 = 330 * std::pow(2.0, std::fmod(note * 7 + channel, 12) / 12);
        const double fade = 0.6 + 0.4 * std::sin(t * 3.1);
        const double hiss = (double((*noise)() % 2001) - 1000) / 1000;
        // The weights add up to at most 0.52, so the clamp in encode never cuts this sound.
        return 0.3 * fade * std::sin(2 * M_PI * f1 * t) + 0.2 * std::sin(2 * M_PI * f2 * t) + 0.02 * hiss;
    };
}

// A figure of /proc/self/status in KiB.
long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The field is given with its colon, and the number is the first word after the padding. A
        // missing field or an unreadable file gives -1.
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Lets the next VmHWM be the peak from now on.
void resetPeak()
{
    // Writing 5 here makes Linux set the peak resident size back to the current one. Where the
    // file can't be opened, VmHWM still holds any earlier, higher peak.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Imported {
    qint64 stored = 0;
    double seconds = 0;
    long peakAboveKiB = 0;
};

Imported import(const QString& path)
{
    Imported result;
    // The resident size is read before the peak is reset and the clock started, so neither reading
    // counts towards the time. The peak is read while the sound still holds its data.
    const long before = statusKiB("VmRSS:");
    resetPeak();
    const auto start = Clock::now();
    QVSound sound;
    const ProblemReport problem = sound.LoadFromFolderitem(FolderItem(path));
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.peakAboveKiB = statusKiB("VmHWM:") - before;
    result.stored = sound.data.size();
    // A problem is printed but the figures are returned all the same, so its row still appears.
    if (problem.found())
        std::printf("  %s: %s\n", qPrintable(QFileInfo(path).fileName()), qPrintable(problem.message));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the QApplication is made, so this must come first. A display or
    // platform already chosen is left alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The Ogg Vorbis question takes its default answer, OK.
    StreamDialogBackend unattended(stderr);
    DialogBackend::install(&unattended);
    QTSoundExtract::install();
    QTemporaryDir folder;
    constexpr int rate = 44100;
    constexpr double minutes = 10;
    // A bit rate of 0 goes with the lossless encoders, where the samples settle the size. Opus has
    // a rate of its own because libopus does not take 44100 Hz.
    const struct {
        const char* name;
        const char* encoder;
        const char* format;
        int64_t bitRate;
        int rate;
    } files[] = {
        {"music.wav", "pcm_s16le", "wav", 0, rate},
        {"music.flac", "flac", "flac", 0, rate},
        {"music.ogg", "libvorbis", "ogg", 128000, rate},
        {"music-64k.ogg", "libvorbis", "ogg", 64000, rate},
        {"music-48k.ogg", "libvorbis", "ogg", 48000, rate},
        {"music.mp3", "libmp3lame", "mp3", 128000, rate},
        {"music-64k.mp3", "libmp3lame", "mp3", 64000, rate},
        {"music.opus", "libopus", "ogg", 64000, 48000},
        {"music.m4a", "aac", "ipod", 128000, rate},
    };
    // Line buffering shows each row as it is done, even when the output goes to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("Ten minutes of stereo 44.1 kHz sound imported:\n");
    std::printf("  %-14s %12s %12s %8s %9s %12s\n", "file", "file bytes", "stored", "stored/file", "seconds",
                "peak MiB");
    for (const auto& f : files) {
        const QString path = folder.filePath(QString::fromLatin1(f.name));
        // Each file gets a new music(), whose noise starts again from the seed, so files of the
        // same rate are made from the same sound.
        if (!encode(path, f.encoder, f.format, f.rate, 2, minutes * 60, f.bitRate, music(f.rate))) {
            std::printf("  %-14s not made: no %s encoder\n", f.name, f.encoder);
            continue;
        }
        const qint64 size = QFileInfo(path).size();
        const Imported imported = import(path);
        std::printf("  %-14s %12lld %12lld %10.3f %9.2f %12.1f\n", f.name, size, imported.stored,
                    double(imported.stored) / double(size), imported.seconds, imported.peakAboveKiB / 1024.0);
    }

    const QString longPath = folder.filePath(QStringLiteral("ten hours.flac"));
    // These are 288000000 frames, about 549 MiB if held whole as 16-bit samples, a size to compare
    // the peak with.
    if (!encode(longPath, "flac", "flac", 8000, 1, 10 * 3600, 0, [](int64_t, int) { return 0.0; })) {
        std::printf("The ten-hour FLAC could not be made.\n");
        DialogBackend::install(nullptr);
        return 0;
    }
    const Imported imported = import(longPath);
    std::printf("Ten hours of 8 kHz silence as FLAC: %lld bytes, stored as %lld, imported in %.2f s, "
                "peak memory %.1f MiB above the program's before\n",
                QFileInfo(longPath).size(), imported.stored, imported.seconds, imported.peakAboveKiB / 1024.0);
    // The backend lives on main's stack, so it is taken out before it goes away, here and on the
    // early return above.
    DialogBackend::install(nullptr);
    return 0;
}
