#include "framework/playback/soundoutput.h"

#include "framework/core/framework.h"
#include "framework/playback/sounddevice.h"
#include "framework/playback/threadpriority.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {
// A device that takes no sound for four seconds, without reporting an error,
// has failed. A sound server starting a stream, or starved on a loaded
// machine, may take nothing for a second or two and then go on.
constexpr int stallMs = 4000;
constexpr int watchIntervalMs = 100;
// A device that failed is opened anew no sooner than this; sounds asked for
// meanwhile end at once, rather than each trying a server that is gone.
constexpr int retryMs = 1000;
// How long the application's end waits for a device held up by its server.
constexpr int endWaitMs = 2000;
// What a script asks while it yields is gathered for up to a tick of its own
// work: a busy machine that holds the script up splits nothing.
constexpr int64_t gatherMicroseconds = 1'000'000 / 60;

// The thread of every sound device, for as long as the application.
QThread* runningThread = nullptr;

void endDeviceThread()
{
    QThread* thread = std::exchange(runningThread, nullptr);
    thread->quit();
    if (thread->wait(QDeadlineTimer(endWaitMs))) {
        delete thread;
        return;
    }
    // Held up all the same: the program ends here, its windows closed and its
    // files written.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

// Puts the device on the thread of every device. The thread starts once the
// first device is on it: what this thread did with that device comes first.
void moveToDeviceThread(QObject* device)
{
    const bool first = !runningThread;
    if (first) {
        runningThread = new QThread;
        runningThread->setObjectName(QStringLiteral("Sound devices"));
        // Fed late, a device plays silence: its thread runs ahead of other work.
        QObject::connect(runningThread, &QThread::started, [] { ThreadPriority::raise(gettid()); });
    }
    device->moveToThread(runningThread);
    if (first) {
        runningThread->start();
        qAddPostRoutine(endDeviceThread);
    }
}
}

SoundOutput::SoundOutput(QObject* parent)
    : QObject(parent), shared_(std::make_shared<SharedMixer>()), device_(new SoundDevice(shared_))
{
    moveToDeviceThread(device_);
    watch_.setInterval(watchIntervalMs);
    connect(&watch_, &QTimer::timeout, this, &SoundOutput::watch);
}

SoundOutput::~SoundOutput()
{
    // Deleted on its thread, at once or once its server lets it go.
    device_->deleteLater();
}

void SoundOutput::start(const std::shared_ptr<SoundVoice>& voice, bool loop)
{
    const int64_t now = SharedMixer::now();
    const int64_t opening = shared_->openingSince;
    // A device still waiting on its server to open a stream plays nothing.
    const bool heldUp = opening != 0 && now - opening >= stallMs;
    const std::lock_guard guard(shared_->lock);
    if (now - shared_->failedAt < retryMs || heldUp) {
        shared_->mixer.stop(*voice);
        return;
    }
    // A stall counts from the first sound asked of a silent output.
    if (!shared_->mixer.busy())
        shared_->progressAt = now;
    gather();
    shared_->mixer.start(voice, loop);
    shared_->wanted = true;
    // Called by name, not through a functor made here: what passes between
    // the threads then passes through the lock alone, which a race checker
    // sees, as it does not see the lock of Qt's event queue.
    QMetaObject::invokeMethod(device_, "openWanted", Qt::QueuedConnection);
    watch_.start();
}

void SoundOutput::stop(SoundVoice& voice)
{
    const std::lock_guard guard(shared_->lock);
    gather();
    shared_->mixer.stop(voice);
}

void SoundOutput::gather()
{
    if (gathering_)
        return;
    gathering_ = true;
    gatheredAt_ = Framework::workMicroseconds();
    shared_->mixer.gather();
    QMetaObject::invokeMethod(this, &SoundOutput::seal, Qt::QueuedConnection);
}

void SoundOutput::seal()
{
    // A script that yields runs on within its tick, and asks for more: looked
    // at again at its next yield, or at once when it waits.
    if (Framework::yielding() && Framework::workMicroseconds() - gatheredAt_ < gatherMicroseconds) {
        QMetaObject::invokeMethod(this, &SoundOutput::seal, Qt::QueuedConnection);
        return;
    }
    const std::lock_guard guard(shared_->lock);
    gathering_ = false;
    shared_->mixer.seal();
}

bool SoundOutput::isPlaying(const SoundVoice& voice) const
{
    const std::lock_guard guard(shared_->lock);
    return shared_->mixer.isPlaying(voice);
}

std::shared_ptr<const SoundClip> SoundOutput::kept(const SoundVoice& voice) const
{
    const std::lock_guard guard(shared_->lock);
    return shared_->mixer.kept(voice);
}

void SoundOutput::watch()
{
    bool busy = false;
    {
        const std::lock_guard guard(shared_->lock);
        busy = shared_->mixer.busy();
    }
    if (busy && SharedMixer::now() - shared_->progressAt < stallMs)
        return;
    watch_.stop();
    if (!busy)
        return;
    shared_->fail();
    // Asked under the lock, as an open is: asking by name reads the device's
    // object here, and the device takes the lock as it closes, before it can
    // be deleted.
    const std::lock_guard guard(shared_->lock);
    QMetaObject::invokeMethod(device_, "closeSink", Qt::QueuedConnection, Q_ARG(bool, true));
}
