/*
 * Reads and writes short Latin-1 attribute values through a file descriptor that refuses links on
 * the way, opened and closed within each call.
 */
#include "framework/files/extendedattributes.h"

#include "framework/files/folderdescriptor.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The file opened for its attributes only: no FIFO is waited on, no
// terminal taken.
int openForAttributes(const QString& path)
{
    // The item's descriptor is separate from the folder's, so it stays open when the temporary
    // FolderDescriptor goes.
    return FolderDescriptor(path, Links::Refused).open(O_RDONLY | O_NONBLOCK | O_NOCTTY);
}

} // namespace

QString ExtendedAttributes::read(const QString& path, const char* name)
{
    if (off())
        return {};
    const int fd = openForAttributes(path);
    if (fd < 0)
        return {};
    char value[16] = {};
    // At most 15 bytes fit; a longer value makes the call fail and so reads as empty.
    const ssize_t length = ::fgetxattr(fd, name, value, sizeof value - 1);
    ::close(fd);
    if (length <= 0)
        return {};
    return QString::fromLatin1(value, static_cast<int>(length));
}

bool ExtendedAttributes::write(const QString& path, const char* name, const QString& value)
{
    if (off())
        return false;
    const int fd = openForAttributes(path);
    if (fd < 0)
        return false;
    const QByteArray bytes = value.toLatin1();
    // The flags of 0 create the attribute or replace its value.
    const bool written = ::fsetxattr(fd, name, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == 0;
    ::close(fd);
    return written;
}

bool& ExtendedAttributes::off()
{
    static bool switchedOff = false;
    return switchedOff;
}
