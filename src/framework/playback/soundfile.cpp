/*
 * Opens a regular file, keeps a duplicate of its descriptor with the size found then, and answers
 * reads at given offsets until the object closes the descriptor.
 */
#include "framework/playback/soundfile.h"

#include "framework/files/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<const SoundFile> SoundFile::open(const QString& path, Links links)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, links))
        return nullptr;
    struct stat info = {};
    if (::fstat(file.handle(), &info) != 0 || info.st_size <= 0)
        return nullptr;
    // A descriptor of its own, which outlives the QFile.
    const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    return std::shared_ptr<const SoundFile>(new SoundFile(fd, qint64(info.st_size)));
}

SoundFile::~SoundFile()
{
    ::close(fd_);
}

qint64 SoundFile::read(qint64 offset, char* to, qint64 count) const
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, to + done, size_t(count - done), off_t(offset + done));
        // A signal can interrupt the call before it reads a byte, so it is tried again; other
        // errors stop the loop as the file's end does.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}
