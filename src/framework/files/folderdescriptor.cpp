/*
 * Opens, replaces and removes an item relative to a held descriptor of its folder. The constructor
 * splits the path into folder and name and keeps either the descriptor or the error that prevented
 * it; the other methods check for a valid folder before they act. Replacing goes through a
 * temporary file in the same folder, and removal walks folders by descriptor, so neither looks the
 * full path up again.
 */
#include "framework/files/folderdescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder opened one name at a time from the root, never through a link;
// -1 when one of its folders is a link or missing.
int openWithoutLinks(const QByteArray& folder)
{
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& name : folder.split('/')) {
        if (name.isEmpty() || fd < 0)
            continue;
        // A ".." is refused because it would step out of the folder just reached. Once a step
        // fails, fd stays -1 and the remaining names are skipped.
        const int next = name == ".." ? -1 : ::openat(fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Closing the previous folder may change errno, which the constructor reads afterwards.
        const int error = errno;
        ::close(fd);
        errno = error;
        fd = next;
    }
    return fd;
}

// 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray& data)
{
    // A write may take only part of the bytes: if 6 of 10 are taken, the next round writes 4 from
    // offset 6. An interrupted write is tried again, and a count of 0 becomes an error so that the
    // loop ends.
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t count = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return EIO;
        done += count;
    }
    return 0;
}

Result<void> failure(int error)
{
    return Result<void>::failure(QString::fromLocal8Bit(std::strerror(error)));
}

// The reason an item of that kind is not replaced; empty for a regular file or a link.
QString refusal(mode_t mode)
{
    if (S_ISDIR(mode))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Is a device, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("Is a FIFO, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("Is a socket, not a regular file");
    return {};
}

// Works depth first, since a folder can be removed only once it is empty. A link is not a folder
// to fstatat here, so it is unlinked itself.
bool removeAt(int folder, const char* name)
{
    struct stat info = {};
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folder, name, 0) == 0;
    // A folder swapped for a link since fstatat is refused here.
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* entries = fd < 0 ? nullptr : ::fdopendir(fd);
    // Once fdopendir succeeds, the stream owns fd and closedir closes it; only on failure must fd
    // be closed here.
    if (!entries) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // One failure does not stop the loop: the other entries are still removed, but the folder
    // stays and the result is false.
    bool emptied = true;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            emptied = removeAt(fd, entry->d_name) && emptied;
    }
    ::closedir(entries);
    return emptied && ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

} // namespace

FolderDescriptor::FolderDescriptor(const QString& path, Links links)
{
    if (path.isEmpty())
        return;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // "/etc/hosts" gives the folder "/etc" and the name "hosts"; "/hosts" has its slash at 0 and
    // gives the folder "/". The root itself leaves no name and is refused with EINVAL.
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    name_ = QFile::encodeName(absolute.mid(slash + 1));
    error_ = EINVAL;
    if (slash < 0 || name_.isEmpty() || name_ == "..")
        return;
    // Cleared because a refused ".." makes no system call; with errno still 0 the error becomes
    // ENOENT.
    errno = 0;
    const QByteArray folder = QFile::encodeName(slash == 0 ? QStringLiteral("/") : absolute.left(slash));
    folder_ = links == Links::Refused ? openWithoutLinks(folder)
                                      : ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        error_ = errno != 0 ? errno : ENOENT;
}

FolderDescriptor::~FolderDescriptor()
{
    if (folder_ >= 0)
        ::close(folder_);
}

int FolderDescriptor::open(int flags) const
{
    return isValid() ? ::openat(folder_, name_.constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0666) : -1;
}

Result<void> FolderDescriptor::replace(const QByteArray& data) const
{
    return replace(QByteArrayList{data});
}

Result<void> FolderDescriptor::replace(const QByteArrayList& pieces) const
{
    if (!isValid())
        return failure(error_);
    struct stat existing = {};
    const bool exists = ::fstatat(folder_, name_.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (const QString refused = refusal(existing.st_mode); !refused.isEmpty())
            return Result<void>::failure(refused);
    }
    // From the system's source, so that a process forked from this one,
    // and perhaps killed with its file left, never takes the same name.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        // The name is cut to 64 bytes, and 64 random bits take at most 13 digits in base 36, so
        // the whole is at most 79 bytes long. O_EXCL below makes a taken name fail with EEXIST,
        // and only then is another tried.
        temporary = '.' + name_.left(64) + '-' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        fd = ::openat(folder_, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failure(errno);
    // Only a regular file hands on its access rights; those of a link being replaced are not its
    // target's. From here the first error is kept and later steps are skipped, but the file is
    // still closed and removed.
    int error = exists && S_ISREG(existing.st_mode) && ::fchmod(fd, existing.st_mode & 07777) != 0 ? errno : 0;
    for (const QByteArray& piece : pieces) {
        if (error == 0)
            error = writeAll(fd, piece);
    }
    // On the disk before it takes the old file's place.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // Closing can report a write error too, so it is checked before the rename.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::renameat(folder_, temporary.constData(), folder_, name_.constData()) == 0)
        return {};
    // Taken before unlinkat can change errno.
    if (error == 0)
        error = errno;
    ::unlinkat(folder_, temporary.constData(), 0);
    return failure(error);
}

bool FolderDescriptor::remove() const
{
    return isValid() && removeAt(folder_, name_.constData());
}
