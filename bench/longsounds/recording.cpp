/*
 * Runs parec into a file and works out from the file's growing size when its first sample was
 * taken. The constructor returns once sound data has arrived or its wait is over, and look() then
 * refines the estimate.
 */
#include "recording.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

Recording::Recording(const QString& path, const QElapsedTimer& clock)
    : path_(path)
    , clock_(clock)
{
    parec_.setStandardOutputFile(path);
    parec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("--device=out.monitor"), QStringLiteral("--latency-msec=20"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                  QStringLiteral("--channels=1"), QStringLiteral("--raw")});
    parec_.waitForStarted();
    // Waits for the first data, for 10000 turns of at least 1 ms; 1e300 means that no sample has
    // been seen.
    for (int i = 0; i < 10000 && firstSampleMs_ > 1e299; ++i) {
        look();
        QThread::msleep(1);
    }
}

Recording::~Recording()
{
    parec_.kill();
    parec_.waitForFinished();
}

void Recording::look()
{
    const qint64 bytes = QFileInfo(path_).size();
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    // Two bytes make a sample: 96000 bytes seen at 1500 ms are 1000 ms of sound, which puts the
    // first sample at 500 ms.
    if (bytes >= 2)
        firstSampleMs_ = std::min(firstSampleMs_, now - double(bytes / 2) * 1000 / Rate);
}

std::vector<double> Recording::samples()
{
    parec_.kill();
    parec_.waitForFinished();
    QFile file(path_);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const auto* values = reinterpret_cast<const int16_t*>(bytes.constData());
    return std::vector<double>(values, values + bytes.size() / 2);
}
