#include "framework/files/regularfile.h"

#include "framework/files/folderdescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

int openPath(const QString& path, int flags, Links links)
{
    if (links == Links::Refused)
        return FolderDescriptor(path, links).open(flags);
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
}

// The descriptor, opened without waiting for a FIFO's other end, when it is a
// regular file; -1 otherwise.
int openRegular(const QString& path, int flags, Links links)
{
    const int fd = openPath(path, flags | O_NONBLOCK, links);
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
    // A file opened by its descriptor forgets its name; the object keeps it.
    file.setObjectName(path);
    return true;
}

} // namespace

bool RegularFile::openForReading(QFile& file, const QString& path, Links links)
{
    return adopt(file, path, openRegular(path, O_RDONLY, links), QIODevice::ReadOnly);
}

bool RegularFile::openForWriting(QFile& file, const QString& path, Links links)
{
    const int fd = openRegular(path, O_WRONLY | O_CREAT, links);
    // Emptied only once it is known to be a regular file.
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    return adopt(file, path, fd, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool RegularFile::write(QFile& file, const QByteArray& bytes)
{
    // A write the system took in part is followed by one that fails with
    // its reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

bool RegularFile::readAll(QFile& file, QByteArray& data, qint64 largest)
{
    Result<QByteArray> read = readWhole(file, largest);
    if (!read)
        return false;
    data = std::move(*read);
    return true;
}

Result<QByteArray> RegularFile::readWhole(QFile& file, qint64 largest)
{
    const auto refused = [](int error) { return Result<QByteArray>::failure(QString::fromLocal8Bit(std::strerror(error))); };
    if (file.size() - file.pos() > largest)
        return refused(EFBIG);
    // In chunks: QIODevice::read(n) would allocate n bytes up front.
    QByteArray read;
    try {
        read.reserve(qsizetype(file.size() - file.pos()));
        char chunk[1 << 16];
        for (;;) {
            const qint64 count = file.read(chunk, sizeof chunk);
            if (count < 0)
                return Result<QByteArray>::failure(file.errorString());
            if (read.size() + count > largest)
                return refused(EFBIG);
            if (count == 0)
                break;
            read.append(chunk, qsizetype(count));
        }
    } catch (const std::bad_alloc&) {
        return refused(ENOMEM);
    }
    return read;
}

bool RegularFile::isRegular(const QString& path, Links links)
{
    // O_PATH reads nothing and needs no permission to read.
    const int fd = openPath(path, O_PATH, links);
    struct stat info = {};
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd >= 0)
        ::close(fd);
    return regular;
}
