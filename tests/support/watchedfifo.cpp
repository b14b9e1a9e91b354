/*
 * Serves the content from a thread whose open blocks until a reader comes; the destructor becomes
 * that reader if need be, so that the join can end.
 */
#include "watchedfifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WatchedFifo::WatchedFifo(const QString& path, const QByteArray& content) : path_(path), content_(content)
{
    made_ = ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
    if (!made_)
        return;
    writer_ = std::thread([this] {
        const int fd = ::open(path_.toLocal8Bit().constData(), O_WRONLY);
        if (fd < 0)
            return;
        if (!closing_)
            opened_ = true;
        qsizetype written = 0;
        while (written < content_.size()) {
            const ssize_t n = ::write(fd, content_.constData() + written, size_t(content_.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(fd);
    });
}

WatchedFifo::~WatchedFifo()
{
    if (!made_)
        return;
    // Lets a writer still waiting for a reader go.
    closing_ = true;
    // Opened after closing_ is set, so this open does not count as a reader. It stays open until
    // the join, so a writer that reaches its open late still finds a reader.
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0)
        ::close(fd);
}
