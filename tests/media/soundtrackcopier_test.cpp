#include "media/sounds/moviefile.h"
#include "media/sounds/soundtrackcopier.h"
#include "mediafixtures.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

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

} // namespace
