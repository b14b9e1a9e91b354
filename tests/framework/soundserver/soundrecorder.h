#pragma once

#include <QProcess>
#include <cmath>
#include <cstdint>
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
    // Loud stretches begun since window `from`.
    int burstsSince(int from)
    {
        take();
        int bursts = 0;
        for (size_t i = size_t(std::max(from, 0)); i < loud_.size(); ++i)
            bursts += loud_[i] && (i == 0 || !loud_[i - 1]);
        return bursts;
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
            loud_.push_back(std::sqrt(sum / window) > 1000);
        }
        pending_.remove(0, at);
    }

    QProcess process_;
    QByteArray pending_;
    std::vector<bool> loud_;
};
