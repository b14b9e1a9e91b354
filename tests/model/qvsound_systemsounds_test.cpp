/*
 * The tests check that a sound file is turned away when its "._" companion file holds "snd "
 * resources, and goes on to extraction otherwise. The helpers build such companions byte by byte:
 * a resource fork, wrapped in an AppleDouble header. The fixture's extractor only counts its calls
 * and finds nothing, so the count tells whether loading got past the check. Damaged companions
 * must count as having no sounds.
 */
#include "support/scripteddialogs.h"
#include "model/project/qvsound.h"
#include "model/project/soundextraction.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

QByteArray be16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A resource fork holding `count` unnamed four-byte resources of each type.
QByteArray resourceFork(const std::vector<std::pair<QByteArray, int>>& types)
{
    // Resource forks store counts less one. Without types, 0 - 1 wraps round and is cut to 0xFFFF,
    // which stands for none.
    QByteArray typeList = be16(quint16(types.size() - 1));  // 0xFFFF when empty
    QByteArray references;
    QByteArray data;
    // Reference lists are addressed from the start of the type list: two bytes of count, then
    // eight for each type. With two types the first list starts at 2 + 16 = 18.
    qint64 referenceOffset = 2 + qint64(types.size()) * 8;
    for (const auto& [type, count] : types) {
        typeList += type + be16(quint16(count - 1)) + be16(quint16(referenceOffset));
        for (int i = 0; i < count; ++i) {
            // One reference takes 12 bytes: number, name offset (0xFFFF for no name), data offset
            // and a reserved field. The data offset must be taken before the resource is appended;
            // each resource adds 8 bytes, so the offsets run 0, 8, 16.
            references += be16(quint16(128 + i)) + be16(0xFFFF) + be32(quint32(data.size())) + be32(0);
            data += be32(4) + QByteArray("data");
        }
        referenceOffset += count * 12;
    }
    // The type list starts at 28 because 24 filler bytes and these two 2-byte offsets come before
    // it. The second offset points to the name list, which would follow the references and is
    // empty.
    const QByteArray map = QByteArray(24, '\0') + be16(28) + be16(quint16(28 + typeList.size() + references.size()))
                         + typeList + references;
    // The header is four 4-byte numbers, so the data starts at 16 and the map right behind it.
    return be32(16) + be32(quint32(16 + data.size())) + be32(quint32(data.size())) + be32(quint32(map.size())) + data + map;
}

QByteArray appleDouble(const QByteArray& fork)
{
    // The header with its single entry is 4 + 4 + 16 + 2 + 12 = 38 bytes, which is why the entry
    // gives 38 as its offset. Entry id 2 marks the resource fork.
    return be32(0x00051607) + be32(0x00020000) + QByteArray(16, '\0') + be16(1) + be32(2) + be32(38)
         + be32(quint32(fork.size())) + fork;
}

struct ForkCase {
    const char* name;
    QByteArray companion;  // null: no companion file
    bool refused;
};

class QVSoundSystemSounds : public ::testing::TestWithParam<ForkCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        SoundExtraction::setExtractor([this](const FolderItem&) {
            ++extractions_;
            return FolderItem();
        });
    }
    // The extractor is shared and holds this fixture's pointer, so it must be gone before the
    // fixture is.
    void TearDown() override { SoundExtraction::setExtractor({}); }

    QTemporaryDir folder_;
    int extractions_ = 0;
};

TEST_P(QVSoundSystemSounds, RefusesOnlyFilesWithOldSystemSounds)
{
    const QString path = folder_.filePath(QStringLiteral("Beep.aiff"));
    QFile data(path);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("FORM....AIFF");
    // Closed before loading, so the bytes are on disk when the sound looks at the file.
    data.close();
    // Null and empty differ here: only a null companion means that no file is written.
    if (!GetParam().companion.isNull()) {
        QFile companion(folder_.filePath(QStringLiteral("._Beep.aiff")));
        ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
        companion.write(GetParam().companion);
    }

    QVSound sound;
    const ProblemReport problem = sound.LoadFromFolderitem(FolderItem(path));
    EXPECT_TRUE(sound.data.isEmpty());
    if (GetParam().refused) {
        EXPECT_EQ(problem.message, QStringLiteral("System 7 sounds are deprecated and may no longer be imported."));
        EXPECT_EQ(problem.explanation, QStringLiteral("Use QuickTime to convert this sound to an AIFF, then try again."));
        EXPECT_FALSE(problem.plain);
        // A refused file must not reach the extractor at all; one that passes reaches it exactly
        // once, and finding no sound there is not reported as a problem.
        EXPECT_EQ(extractions_, 0);
    } else {
        EXPECT_FALSE(problem.found());
        EXPECT_EQ(extractions_, 1);
    }
}

const QByteArray withSounds = appleDouble(resourceFork({{"snd ", 2}}));

// Cutting 20 bytes from the end removes most of the references but leaves the "snd " type in
// place, so the file must be rejected for its length and not searched anyway. With only 38 bytes
// the header is whole, but the fork it points to is absent.
INSTANTIATE_TEST_SUITE_P(
    Companions, QVSoundSystemSounds,
    ::testing::Values(ForkCase{"NoCompanion", QByteArray(), false},
                      ForkCase{"SoundResources", withSounds, true},
                      ForkCase{"SoundAmongOthers", appleDouble(resourceFork({{"STR ", 1}, {"snd ", 1}})), true},
                      ForkCase{"OtherResources", appleDouble(resourceFork({{"icns", 1}, {"STR ", 3}})), false},
                      ForkCase{"EmptyFork", appleDouble(resourceFork({})), false},
                      ForkCase{"Truncated", withSounds.left(withSounds.size() - 20), false},
                      ForkCase{"NotAppleDouble", QByteArray("garbage that is no AppleDouble file"), false},
                      ForkCase{"EntryPastTheEnd", withSounds.left(38), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
