#include "framework/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor, opened without waiting for a FIFO's other end, when it is a
// regular file; -1 otherwise.
int openRegular(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool adopt(QFile& file, const QString& path, int fd, QIODevice::OpenMode mode)
{
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool RegularFile::openForReading(QFile& file, const QString& path)
{
    return adopt(file, path, openRegular(path, O_RDONLY), QIODevice::ReadOnly);
}

bool RegularFile::openForWriting(QFile& file, const QString& path)
{
    const int fd = openRegular(path, O_WRONLY | O_CREAT);
    // Emptied only once it is known to be a regular file.
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    return adopt(file, path, fd, QIODevice::WriteOnly);
}

bool RegularFile::isRegular(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}
