#include "framework/playback/soundbytes.h"
#include "framework/playback/soundclip.h"
#include "framework/playback/soundsource.h"
#include "support/wavbytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include <sys/stat.h>

namespace {

constexpr int rate = SoundClip::sampleRate;
constexpr int wavHeader = 44;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Mono frames that each show their place, none silent.
std::vector<int16_t> ramp(int frames)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        samples.push_back(int16_t(i % 30011 - 15005 + (i % 30011 >= 15005)));
    return samples;
}

// Up to `most` more frames of a mono source.
std::vector<int16_t> readOn(SoundSource& source, int64_t most)
{
    std::vector<int16_t> samples(static_cast<size_t>(most));
    samples.resize(size_t(source.read(samples.data(), most)));
    return samples;
}

bool startsWith(const std::vector<int16_t>& heard, const std::vector<int16_t>& samples, size_t count)
{
    return heard.size() >= count && samples.size() >= count && std::equal(samples.begin(), samples.begin() + qsizetype(count), heard.begin());
}

TEST(SoundBytes, AnOpenedFileKeepsItsBytesWhileAnyCopyLivesEvenOnceDeleted)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.mov"));
    const QByteArray contents = QByteArray("moov").repeated(5000);
    ASSERT_TRUE(writeFile(path, contents));
    SoundBytes opened = SoundBytes::openFile(path);
    ASSERT_TRUE(opened.file);
    const SoundBytes copy = opened;
    opened = {};
    ASSERT_TRUE(QFile::remove(path));
    QByteArray read(contents.size() + 10, '\0');
    ASSERT_EQ(copy.size(), contents.size());
    EXPECT_EQ(copy.read(0, read.data(), read.size()), contents.size());
    read.truncate(contents.size());
    EXPECT_EQ(read, contents);
    EXPECT_EQ(copy.read(contents.size() - 2, read.data(), 100), 2);
    EXPECT_EQ(copy.read(contents.size(), read.data(), 100), 0);
}

TEST(SoundBytes, WhatIsNoRegularFileWithBytesIsNotOpenedAndNothingWaits)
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
        const SoundBytes opened = SoundBytes::openFile(path);
        EXPECT_TRUE(opened.isEmpty()) << c.name;
        EXPECT_FALSE(opened.file) << c.name;
    }
}

// The WAV as a movie of Ogg Vorbis at 16 kbit/s, as ffmpeg makes it; empty
// when it cannot.
QByteArray lowBitrateMovie(const QTemporaryDir& folder, const QByteArray& wav)
{
    const QString source = folder.filePath(QStringLiteral("source.wav"));
    const QString movie = folder.filePath(QStringLiteral("low.mov"));
    if (!writeFile(source, wav))
        return {};
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-i"), source, QStringLiteral("-c:a"), QStringLiteral("libvorbis"),
                                            QStringLiteral("-b:a"), QStringLiteral("16k"), QStringLiteral("-ar"),
                                            QStringLiteral("16000"), QStringLiteral("-strict"), QStringLiteral("-2"), movie});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {};
    QFile file(movie);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What happens to a sound's file while it plays, a second in: a file cut short
// ends the sound where it now ends, a loop included, once the little that was
// read ahead of the decoding has played, however low the file's bitrate; one
// replaced or deleted plays on as it was. Nothing stops the program.
TEST(SoundBytes, AFileChangedWhilePlayingEndsTheSoundOrPlaysOn)
{
    const std::vector<int16_t> samples = ramp(8 * rate);
    const QByteArray wav = wavBytes(rate, 1, samples);
    // Past what the source has read ahead of the second it played (its
    // probing read less than three seconds).
    constexpr int64_t cutFrames = 4 * rate + 100;
    QTemporaryDir folder;
    const QByteArray movie = lowBitrateMovie(folder, wav);
    ASSERT_FALSE(movie.isEmpty());
    const QString path = folder.filePath(QStringLiteral("sound.mov"));
    const struct {
        const char* name;
        QByteArray bytes;
        bool wav;
    } sounds[] = {{"WAV", wav, true}, {"Ogg Vorbis movie at 16 kbit/s", movie, false}};
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        // What the file plays untouched.
        ASSERT_TRUE(writeFile(path, sound.bytes));
        const auto whole = SoundSource::open(SoundBytes::openFile(path));
        ASSERT_TRUE(whole);
        const std::vector<int16_t> decoded = readOn(*whole, 3 * int64_t(samples.size()));
        if (sound.wav)
            ASSERT_EQ(decoded, samples);
        const int64_t all = int64_t(decoded.size());
        ASSERT_GT(all, 7 * rate);
        const auto overwrite = [&](const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size();
        };
        const auto replace = [&](const QByteArray& bytes) {
            QSaveFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        };
        const struct {
            const char* name;
            std::function<bool()> change;
            int64_t heard;  // frames of the sound heard, at least; -1: all, and a loop plays on
            int64_t most;   // frames heard at most; -1: all there are
            bool exact;
            bool wavOnly;
        } cases[] = {
            {"truncated to nothing", [&] { return QFile::resize(path, 0); }, rate, rate + rate / 2, false, false},
            {"truncated past where it plays", [&] { return QFile::resize(path, wavHeader + 2 * cutFrames); }, cutFrames,
             cutFrames, true, true},
            {"rewritten in place", [&] { return overwrite(QByteArray(sound.bytes.size(), 'x')); }, rate, -1, false, false},
            {"replaced by rename", [&] { return replace(wavBytes(rate, 1, ramp(rate))); }, -1, -1, true, false},
            {"deleted", [&] { return QFile::remove(path); }, -1, -1, true, false},
        };
        for (const auto& c : cases) {
            if (c.wavOnly && !sound.wav)
                continue;
            for (const bool loop : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (loop ? " looping" : ""));
                ASSERT_TRUE(writeFile(path, sound.bytes));
                const auto source = SoundSource::open(SoundBytes::openFile(path), loop);
                ASSERT_TRUE(source);
                std::vector<int16_t> heard = readOn(*source, rate);
                ASSERT_TRUE(c.change());
                const std::vector<int16_t> rest = readOn(*source, 3 * all);
                heard.insert(heard.end(), rest.begin(), rest.end());
                if (c.heard < 0) {
                    EXPECT_EQ(int64_t(heard.size()), loop ? rate + 3 * all : all);
                    // A loop of a sound at another rate goes through the resampler
                    // without a break: only its first pass's start is as decoded.
                    EXPECT_TRUE(startsWith(heard, decoded, size_t(loop && !sound.wav ? rate : all)));
                    if (loop && sound.wav) {
                        EXPECT_TRUE(startsWith({heard.begin() + all, heard.end()}, decoded, size_t(all)));
                    }
                    continue;
                }
                EXPECT_TRUE(startsWith(heard, decoded, size_t(c.heard)));
                if (c.exact) {
                    EXPECT_EQ(int64_t(heard.size()), c.heard);
                }
                EXPECT_LE(int64_t(heard.size()), c.most < 0 ? all : c.most);
            }
        }
    }
}

TEST(SoundBytes, SoundsOnSeveralThreadsReadOneFileAtOnce)
{
    const std::vector<int16_t> samples = ramp(3 * rate);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.mov"));
    ASSERT_TRUE(writeFile(path, wavBytes(rate, 1, samples)));
    const SoundBytes opened = SoundBytes::openFile(path);
    std::vector<std::vector<int16_t>> heard(4);
    std::vector<std::thread> threads;
    for (auto& each : heard) {
        threads.emplace_back([&opened, &each] {
            if (const auto source = SoundSource::open(opened))
                each = readOn(*source, 4 * rate);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& each : heard)
        EXPECT_EQ(each, samples);
}

} // namespace
