#pragma once

#include "support/eventually.h"

#include <QProcess>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

// Records what the sound server's null output plays, as 8 kHz mono, and
// tells its loud stretches apart from its silences.
class SoundRecorder {
public:
    static constexpr int rate = 8000;
    // Stretches of 10 ms are loud or quiet.
    static constexpr int window = rate / 100;

    SoundRecorder()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=out.monitor"), QStringLiteral("--latency-msec=20"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--rate=8000"), QStringLiteral("--channels=1"),
                        QStringLiteral("--raw")});
        // Until a recording asks it for short blocks, the null output renders
        // up to two seconds ahead: a sound started before the recording has
        // begun comes out that much later, its start perhaps unrecorded.
        if (!eventually([this] { return windows() > 0; }))
            ADD_FAILURE() << "parec recorded nothing";
    }
    ~SoundRecorder()
    {
        process_.kill();
        process_.waitForFinished(30000);
    }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // Tens of milliseconds recorded so far.
    int windows()
    {
        take();
        return int(loud_.size());
    }
    // Loud stretches begun since window `from`; with `apart`, quiet
    // stretches shorter than that many windows do not part them.
    int burstsSince(int from, int apart = 1)
    {
        take();
        int bursts = 0;
        const size_t first = size_t(std::max(from, 0));
        // A stretch loud before `from` began before it.
        int quiet = first > 0 && first <= loud_.size() && loud_[first - 1] ? 0 : apart;
        for (size_t i = first; i < loud_.size(); ++i) {
            bursts += loud_[i] && quiet >= apart;
            quiet = loud_[i] ? 0 : quiet + 1;
        }
        return bursts;
    }
    // The loudness of each window so far (root mean square).
    const std::vector<double>& levels()
    {
        take();
        return levels_;
    }
    // Whether windows `from` to `to` (not included) are all quiet.
    bool quiet(int from, int to)
    {
        take();
        for (int i = from; i < to && i < int(loud_.size()); ++i) {
            if (loud_[size_t(i)])
                return false;
        }
        return true;
    }

private:
    void take()
    {
        pending_ += process_.readAllStandardOutput();
        const qsizetype bytes = window * qsizetype(sizeof(int16_t));
        qsizetype at = 0;
        for (; at + bytes <= pending_.size(); at += bytes) {
            const auto* samples = reinterpret_cast<const int16_t*>(pending_.constData() + at);
            double sum = 0;
            for (int i = 0; i < window; ++i)
                sum += double(samples[i]) * samples[i];
            levels_.push_back(std::sqrt(sum / window));
            loud_.push_back(levels_.back() > 1000);
        }
        pending_.remove(0, at);
    }

    QProcess process_;
    QByteArray pending_;
    std::vector<bool> loud_;
    std::vector<double> levels_;
};
