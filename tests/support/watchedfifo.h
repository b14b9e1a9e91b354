#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// A FIFO that tells whether anything opened it for reading. A writer waits
// for a reader; when one comes it hands over the content and closes, so a
// reader that should never have opened the FIFO ends instead of blocking.
class WatchedFifo {
public:
    WatchedFifo(const QString& path, const QByteArray& content);
    ~WatchedFifo();

    bool made() const { return made_; }
    // Whether a reader has opened it so far.
    bool opened() const { return opened_; }

private:
    QString path_;
    QByteArray content_;
    bool made_ = false;
    std::atomic<bool> opened_ = false;
    std::atomic<bool> closing_ = false;
    std::thread writer_;
};
