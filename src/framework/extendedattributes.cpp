/*
 * Reads and writes short Latin-1 text in a file's extended attributes. Both directions first check
 * the switch that off() exposes, and report failure without touching the file when it is set.
 */
#include "framework/extendedattributes.h"

#include <QFile>

#include <sys/xattr.h>

QString ExtendedAttributes::read(const QString& path, const char* name)
{
    if (off())
        return {};
    char value[16] = {};
    const QByteArray encoded = QFile::encodeName(path);
    // At most 15 bytes fit. For a longer value getxattr fails with -1, so the result is empty, not
    // shortened.
    const ssize_t length = getxattr(encoded.constData(), name, value, sizeof value - 1);
    if (length <= 0)
        return {};
    return QString::fromLatin1(value, static_cast<int>(length));
}

bool ExtendedAttributes::write(const QString& path, const char* name, const QString& value)
{
    if (off())
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray bytes = value.toLatin1();
    return setxattr(encoded.constData(), name, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == 0;
}

// Returns a reference, so callers set the switch by assigning to it.
bool& ExtendedAttributes::off()
{
    static bool switchedOff = false;
    return switchedOff;
}
