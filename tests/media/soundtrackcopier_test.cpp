#include "media/sounds/moviefile.h"
#include "media/sounds/soundtrackcopier.h"
#include "mediafixtures.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A copy that cannot write its movie says why: the limit of what a project
// holds when the movie's own bound stopped it, else the system's reason.
TEST(SoundTrackCopier, AMovieThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("tone.wav"));
    // A second of 16-bit mono at 8 kHz: 16 KB.
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("8000"), source, QStringLiteral("synth"), QStringLiteral("1"),
                                    QStringLiteral("sine"), QStringLiteral("440")}));
    const auto copyTo = [&](const QString& movie, qint64 maxSize) {
        const auto opened = MovieFile::open(source);
        if (!opened)
            return Result<void>::failure(QStringLiteral("The tone cannot be opened."));
        std::atomic<int> permille{0};
        return SoundTrackCopier::copy(*opened, opened->SoundTrack(1), movie, permille, maxSize);
    };
    const QString cannotWrite = QStringLiteral("The sound track cannot be written into a movie. (%1)");
    const struct {
        const char* name;
        // None where the case cannot be set up here.
        std::function<std::optional<Result<void>>()> copy;
        QString message;
    } cases[] = {
        {"past the movie's bound", [&] { return copyTo(folder.filePath(QStringLiteral("bound.mov")), 8000); },
         QStringLiteral("The sound is too large. A project may hold a sound of at most 4 GB (4294967295 bytes).")},
        {"past the process's file size",
         [&]() -> std::optional<Result<void>> {
             FileSizeLimit limit(4096);
             if (!limit.ok())
                 return std::nullopt;
             return copyTo(folder.filePath(QStringLiteral("limited.mov")), SoundTrackCopier::maxMovieSize);
         },
         cannotWrite.arg(QStringLiteral("File too large"))},
        {"on a full disk",
         [&]() -> std::optional<Result<void>> {
             FullDisk disk;
             if (!disk.ok())
                 return std::nullopt;
             return copyTo(disk.path(QStringLiteral("full.mov")), SoundTrackCopier::maxMovieSize);
         },
         cannotWrite.arg(QStringLiteral("No space left on device"))},
    };
    QStringList notSetUp;
    for (const auto& c : cases) {
        const std::optional<Result<void>> copied = c.copy();
        if (!copied) {
            notSetUp << QString::fromLatin1(c.name);
            continue;
        }
        ASSERT_FALSE(copied->ok()) << c.name;
        EXPECT_EQ(copied->problem().message, c.message) << c.name;
    }
    if (!notSetUp.isEmpty())
        GTEST_SKIP() << "cannot be set up here: " << notSetUp.join(QStringLiteral(", ")).toStdString();
}

// What the file shows of a movie's size before the copy is never more than
// the copy writes, so that nothing that fits is refused before it: a few
// uncompressed sounds, from one chunk of the movie to several.
TEST(SoundTrackCopier, TheLeastSizeShownBeforeTheCopyIsNoMoreThanItWrites)
{
    QTemporaryDir folder;
    const struct {
        const char* name;
        int bits;
        int rate;
        int channels;
        int tenths;  // of a second
    } cases[] = {
        {"a tenth of a second", 16, 8000, 1, 1},
        {"8-bit mono", 8, 22050, 1, 30},
        {"16-bit stereo over several chunks", 16, 48000, 2, 200},
        {"24-bit stereo", 24, 44100, 2, 90},
    };
    for (const auto& c : cases) {
        const QString source = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".wav"));
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QString::number(c.bits),
                                        QStringLiteral("-r"), QString::number(c.rate), QStringLiteral("-c"),
                                        QString::number(c.channels), source, QStringLiteral("synth"),
                                        QString::number(c.tenths / 10.0), QStringLiteral("sine"), QStringLiteral("440")}))
            << c.name;
        const auto opened = MovieFile::open(source);
        ASSERT_TRUE(opened) << c.name;
        const qint64 least = SoundTrackCopier::leastMovieSize(*opened, opened->SoundTrack(1));
        // More than the samples alone.
        EXPECT_GT(least, qint64(c.rate) * c.tenths / 10 * c.channels * c.bits / 8) << c.name;
        const QString movie = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".mov"));
        std::atomic<int> permille{0};
        ASSERT_TRUE(SoundTrackCopier::copy(*opened, opened->SoundTrack(1), movie, permille).ok()) << c.name;
        EXPECT_LE(least, QFileInfo(movie).size()) << c.name;
    }
}

} // namespace
