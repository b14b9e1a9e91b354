/*
 * Mounts a 2 MB tmpfs on the folder, writes the files to keep, then zeros until not one byte fits.
 * full_ is set only when that last write failed for lack of space; any other failure leaves it
 * false. A mount that was made is undone at the end, full or not.
 */
#include "support/fulldisk.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk(const QStringList& keep, const QByteArray& contents)
{
    own_.emplace();
    where_ = own_->path();
    if (own_->isValid())
        fill(keep, contents);
}

FullDisk::FullDisk(const QString& over)
    : where_(over)
{
    fill({}, {});
}

void FullDisk::fill(const QStringList& keep, const QByteArray& contents)
{
    mounted_ = ::mount("tmpfs", QFile::encodeName(where_).constData(), "tmpfs", 0, "size=2m") == 0;
    if (!mounted_)
        return;
    for (const QString& name : keep) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.flush())
            return;
    }
    const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    for (;;) {
        const ssize_t written = ::write(fd, block, sizeof block);
        if (written < 0 && errno == ENOSPC) {
            // Tail bytes of a page may still fit one by one.
            while (::write(fd, block, 1) == 1) {
            }
            // errno here is that of the one-byte write that just failed.
            full_ = errno == ENOSPC;
            break;
        }
        if (written <= 0)
            break;
    }
    ::close(fd);
}

FullDisk::~FullDisk()
{
    // Runs before own_ is destroyed, so the temporary folder is uncovered when QTemporaryDir
    // removes it. MNT_DETACH works even while files there are open.
    if (mounted_)
        ::umount2(QFile::encodeName(where_).constData(), MNT_DETACH);
}
