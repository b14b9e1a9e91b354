#include "framework/playback/pulsestream.h"

#include "framework/playback/soundclip.h"
#include "framework/playback/threadpriority.h"

#include <QCoreApplication>
#include <algorithm>
#include <pulse/pulseaudio.h>
#include <unistd.h>

namespace {
constexpr int frameBytes = 2 * int(sizeof(int16_t));
// Played as soon as this much has come, at the start and after running dry.
constexpr int64_t startFrames = SoundClip::sampleRate / 50;

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

pa_buffer_attr attributes(int64_t aheadFrames)
{
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(aheadFrames * frameBytes);
    attr.prebuf = uint32_t(std::min(startFrames, aheadFrames) * frameBytes);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    return attr;
}
}

PulseStream::PulseStream(int64_t aheadFrames) : aheadFrames_(aheadFrames)
{
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) {
        failed_ = true;
        return;
    }
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name.isEmpty() ? "viririv" : name.constData());
    // The loop's thread carries what is written to the server: it runs ahead
    // of ordinary work, as the thread that feeds it does. Asked for before the
    // thread starts, as everything else it is handed here.
    pa_threaded_mainloop_once_unlocked(loop_, [](pa_threaded_mainloop*, void*) { ThreadPriority::raise(gettid()); },
                                       nullptr);
    // A game never starts a sound server of its own.
    failed_ = !context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
              || pa_threaded_mainloop_start(loop_) < 0;
}

PulseStream::~PulseStream()
{
    if (!loop_)
        return;
    {
        const LoopLock lock(loop_);
        if (stream_) {
            pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

PulseStream::State PulseStream::state()
{
    if (failed_)
        return State::Failed;
    const LoopLock lock(loop_);
    const pa_context_state_t connection = pa_context_get_state(context_);
    if (!PA_CONTEXT_IS_GOOD(connection)) {
        failed_ = true;
        return State::Failed;
    }
    if (connection != PA_CONTEXT_READY)
        return State::Opening;
    if (!stream_)
        makeStream();
    const pa_stream_state_t stream = stream_ ? pa_stream_get_state(stream_) : PA_STREAM_FAILED;
    if (!PA_STREAM_IS_GOOD(stream)) {
        failed_ = true;
        return State::Failed;
    }
    return stream == PA_STREAM_READY ? State::Ready : State::Opening;
}

void PulseStream::makeStream()
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(SoundClip::sampleRate), 2};
    stream_ = pa_stream_new(context_, "sound", &spec, nullptr);
    if (!stream_)
        return;
    pa_stream_set_underflow_callback(stream_, &PulseStream::underrun, this);
    const pa_buffer_attr attr = attributes(aheadFrames_);
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                         | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        failed_ = true;
}

void PulseStream::underrun(pa_stream*, void* self)
{
    static_cast<PulseStream*>(self)->underruns_.fetch_add(1, std::memory_order_relaxed);
}

int64_t PulseStream::roomFrames()
{
    const LoopLock lock(loop_);
    const size_t room = pa_stream_writable_size(stream_);
    return room == size_t(-1) ? 0 : int64_t(room / frameBytes);
}

int64_t PulseStream::heardFrames()
{
    const LoopLock lock(loop_);
    pa_usec_t usec = 0;
    if (pa_stream_get_time(stream_, &usec) < 0)
        return -1;
    // That clock keeps the rate it has seen the server's reports come at, and
    // after the server stood still a while it runs slow for seconds. What the
    // latest report says was played, carried on to now while the server
    // plays and never past what was written, is taken when it is more.
    const pa_timing_info* info = pa_stream_get_timing_info(stream_);
    if (info && !info->read_index_corrupt && info->read_index > 0) {
        const pa_sample_spec* spec = pa_stream_get_sample_spec(stream_);
        pa_usec_t reached = pa_bytes_to_usec(uint64_t(info->read_index), spec);
        timeval now{};
        pa_gettimeofday(&now);
        if (info->playing && pa_timeval_cmp(&info->timestamp, &now) < 0)
            reached += pa_timeval_diff(&now, &info->timestamp);
        if (!info->write_index_corrupt && info->write_index >= 0)
            reached = std::min(reached, pa_bytes_to_usec(uint64_t(info->write_index), spec));
        if (reached > info->sink_usec)
            usec = std::max(usec, reached - info->sink_usec);
    }
    return int64_t(usec * SoundClip::sampleRate / 1'000'000);
}

bool PulseStream::write(int64_t at, const int16_t* frames, int64_t count)
{
    const LoopLock lock(loop_);
    const pa_seek_mode_t seek = at == written_ ? PA_SEEK_RELATIVE : PA_SEEK_ABSOLUTE;
    const int64_t offset = at == written_ ? 0 : at * frameBytes;
    if (pa_stream_write(stream_, frames, size_t(count * frameBytes), nullptr, offset, seek) < 0)
        return false;
    written_ = at + count;
    return true;
}

void PulseStream::holdAhead(int64_t frames)
{
    aheadFrames_ = frames;
    const LoopLock lock(loop_);
    const pa_buffer_attr attr = attributes(frames);
    if (pa_operation* asked = pa_stream_set_buffer_attr(stream_, &attr, nullptr, nullptr))
        pa_operation_unref(asked);
}
