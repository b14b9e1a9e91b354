#include "framework/playback/soundbytes.h"

#include "framework/files/regularfile.h"

#include <QFile>
#include <sys/mman.h>

SoundBytes SoundBytes::mapFile(const QString& path, Links links)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, links))
        return {};
    const qint64 size = file.size();
    if (size <= 0)
        return {};
    void* mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    if (mapped == MAP_FAILED)
        return {};
    SoundBytes sound;
    sound.keeper = std::shared_ptr<const void>(mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size_t(size)); });
    sound.bytes = QByteArray::fromRawData(static_cast<const char*>(mapped), qsizetype(size));
    return sound;
}
