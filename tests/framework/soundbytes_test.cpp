#include "framework/playback/soundbytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(SoundBytes, AMappedFileKeepsItsBytesWhileAnyCopyLivesEvenOnceDeleted)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.mov"));
    const QByteArray contents = QByteArray("moov").repeated(5000);
    ASSERT_TRUE(writeFile(path, contents));
    SoundBytes mapped = SoundBytes::mapFile(path);
    ASSERT_TRUE(mapped.keeper);
    const SoundBytes copy = mapped;
    mapped = {};
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(copy.bytes, contents);
}

TEST(SoundBytes, WhatIsNoRegularFileWithBytesIsNotMappedAndNothingWaits)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.mov"));
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"missing", [] { return true; }},
        {"empty", [&] { return writeFile(path, {}); }},
        {"folder", [&] { return QDir().mkdir(path); }},
        // Opening a FIFO for reading would wait for a writer.
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.make()) << c.name;
        const SoundBytes mapped = SoundBytes::mapFile(path);
        EXPECT_TRUE(mapped.bytes.isEmpty()) << c.name;
        EXPECT_FALSE(mapped.keeper) << c.name;
    }
}

} // namespace
