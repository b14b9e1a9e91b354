/*
 * Reads ranges of a sound's bytes from an open file or from memory, cut to its size.
 */
#include "framework/playback/soundbytes.h"

#include <algorithm>
#include <cstring>

SoundBytes SoundBytes::openFile(const QString& path, Links links)
{
    SoundBytes sound;
    sound.file = SoundFile::open(path, links);
    return sound;
}

qint64 SoundBytes::read(qint64 offset, char* to, qint64 count) const
{
    // With 100 bytes, 20 asked for at offset 90 become 10; at offset 100 nothing is left.
    const qint64 wanted = std::min(count, size() - offset);
    if (offset < 0 || wanted <= 0)
        return 0;
    if (file)
        return file->read(offset, to, wanted);
    std::memcpy(to, memory.constData() + offset, size_t(wanted));
    return wanted;
}
