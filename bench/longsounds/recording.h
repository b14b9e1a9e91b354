#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <vector>

// Records the null output's monitor of the benchmark's sound server into a
// file, mono at 48 kHz, from the moment it is made, and places its samples on
// the benchmark's clock. A sample is placed no earlier than the moment it was
// taken: at the earliest moment the file was seen to hold it, less the time
// the samples after it take, so that a time read off the recording is an
// upper bound (the recording's own lag counts).
class Recording {
public:
    static constexpr int Rate = 48000;

    Recording(const QString& path, const QElapsedTimer& clock);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Looks at how much the file holds now; call it often while recording.
    void look();
    // Stops recording and reads what was recorded.
    std::vector<double> samples();
    // When the first sample was taken, on the clock, in milliseconds.
    double firstSampleMs() const { return firstSampleMs_; }

private:
    QString path_;
    const QElapsedTimer& clock_;
    QProcess parec_;
    double firstSampleMs_ = 1e300;
};
