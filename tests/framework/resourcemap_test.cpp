/*
 * Forks made by ResourceForkBuilder, or by hand where the builder cannot make the shape needed, go
 * through ResourceMap::parse, and the tests look up what comes out. Damaged forks and forks whose
 * entries would add up to far more than their own size must be refused. The last tests take a fork
 * out of an AppleDouble file, first from bytes and then from the companion beside a file on disk.
 */
#include "framework/files/resourcemap.h"

#include "framework/files/folderitem.h"
#include "resourceforkbuilder.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Three types and four resources, of which the first alone has a name and the last has no data.
// The damage cases below compute their offsets from this layout, so a change here can make them
// hit other fields.
QByteArray sampleFork()
{
    ResourceForkBuilder builder;
    builder.add("TOOL", 129, "20,64,180,420", "Tools");
    builder.add("FONT", 128, "10");
    builder.add("FONT", 129, "Monaco");
    builder.add("VARS", 128, "");
    return builder.fork();
}

TEST(ResourceMap, FindsResourcesByTypeAndNumber)
{
    const auto map = ResourceMap::parse(sampleFork());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Resource("TOOL", 129), QByteArray("20,64,180,420"));
    EXPECT_EQ(map->Resource("FONT", 128), QByteArray("10"));
    EXPECT_EQ(map->Resource("FONT", 129), QByteArray("Monaco"));
    // A resource without data is found and empty, unlike a missing one, which gives nullopt. Types
    // are compared with their case, so "tool" is not "TOOL".
    EXPECT_EQ(map->Resource("VARS", 128), QByteArray(""));
    EXPECT_EQ(map->Resource("TOOL", 128), std::nullopt);
    EXPECT_EQ(map->Resource("tool", 129), std::nullopt);
    ASSERT_EQ(map->entries().size(), 4);
    EXPECT_EQ(map->entries().front().name, QByteArray("Tools"));
    EXPECT_TRUE(map->entries().back().name.isEmpty());
}

// The stored count is 0xFFFF, which has to be read as no types and not as 65536 of them.
TEST(ResourceMap, AnEmptyTypeListHoldsNoResources)
{
    const auto map = ResourceMap::parse(ResourceForkBuilder().fork());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->entries().isEmpty());
}

// Each case damages one offset or length of the sample fork.
struct DamageCase {
    const char* name;
    std::function<QByteArray(QByteArray)> damage;
};

// GoogleTest calls this to show a parameter, so a failure names the damage.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedForks : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedForks, ReadAsDamaged)
{
    EXPECT_FALSE(ResourceMap::parse(GetParam().damage(sampleFork())));
}

quint32 mapOffset(const QByteArray& fork) { return qFromBigEndian<quint32>(fork.constData() + 4); }

// Works on its own copy of the bytes, so the damaged fork is a new array.
QByteArray put16(QByteArray bytes, qsizetype at, quint16 value)
{
    bytes.replace(at, 2, ResourceForkBuilder::u16(value));
    return bytes;
}

// Offsets from the map's start: 24 holds the type list's offset and 28 the type count. The first
// type entry is at 30, with its reference count at 34 and its list's offset at 36. Three entries
// of eight bytes put the first reference at 54 and its name offset at 56. The map offset
// 0xFFFFFFF0 also catches 32-bit sums: with the map's 108 bytes it would wrap round to 92, which
// lies inside the fork.
INSTANTIATE_TEST_SUITE_P(
    ResourceMap, DamagedForks,
    ::testing::Values(
        DamageCase{"Empty", [](QByteArray) { return QByteArray(); }},
        DamageCase{"ShortHeader", [](QByteArray f) { return f.left(10); }},
        DamageCase{"Truncated", [](QByteArray f) { return f.left(f.size() - 4); }},
        DamageCase{"MapPastTheEnd",
                   [](QByteArray f) { return f.replace(4, 4, ResourceForkBuilder::u32(0xFFFFFFF0)); }},
        DamageCase{"DataLengthPastTheEnd",
                   [](QByteArray f) { return f.replace(8, 4, ResourceForkBuilder::u32(0x7FFFFFFF)); }},
        DamageCase{"TypeListPastTheMap", [](QByteArray f) { return put16(f, mapOffset(f) + 24, 0xFFF0); }},
        DamageCase{"TooManyTypes", [](QByteArray f) { return put16(f, mapOffset(f) + 28, 0x0FFF); }},
        DamageCase{"TooManyReferences", [](QByteArray f) { return put16(f, mapOffset(f) + 28 + 2 + 4, 0x0FFF); }},
        DamageCase{"ReferenceListPastTheMap",
                   [](QByteArray f) { return put16(f, mapOffset(f) + 28 + 2 + 6, 0xFFF0); }},
        DamageCase{"NamePastTheMap", [](QByteArray f) { return put16(f, mapOffset(f) + 28 + 2 + 3 * 8 + 2, 0x7FF0); }},
        DamageCase{"ItemLengthPastTheData", [](QByteArray f) {
                       // The header's first number is where the data starts, and the first item's
                       // length stands there.
                       const quint32 data = qFromBigEndian<quint32>(f.constData());
                       return f.replace(data, 4, ResourceForkBuilder::u32(0x7FFFFFFF));
                   }}));

// A fork of the given data and type list (with its reference lists after it),
// and no names.
QByteArray forkOf(const QByteArray& data, const QByteArray& typeList)
{
    using B = ResourceForkBuilder;
    // The name list's offset is the end of the map, as there are no names.
    const QByteArray map = QByteArray(24, '\0') + B::u16(28) + B::u16(quint16(28 + typeList.size())) + typeList;
    const quint32 dataOffset = 16;
    return B::u32(dataOffset) + B::u32(dataOffset + quint32(data.size())) + B::u32(quint32(data.size()))
        + B::u32(quint32(map.size())) + data + map;
}

// One 12-byte reference: number, no name, a zero attribute byte, the item's 24-bit offset in the
// data, and four zero bytes.
QByteArray reference(qint16 id, quint32 item)
{
    using B = ResourceForkBuilder;
    return B::u16(quint16(id)) + B::u16(0xFFFF) + char(0) + B::u24(item) + B::u32(0);
}

// `types` types that all point at one list of `references` references, each
// to the same item of `itemBytes` bytes.
QByteArray sharedReferenceListFork(int types, int references, int itemBytes)
{
    using B = ResourceForkBuilder;
    QByteArray typeList = B::u16(quint16(types - 1));
    const int listStart = 2 + 8 * types;
    // Type t is the letter T followed by t in three bytes, so the types differ while their list
    // offset is the same.
    for (int t = 0; t < types; ++t)
        typeList += B::u32(0x54000000u + quint32(t)) + B::u16(quint16(references - 1)) + B::u16(quint16(listStart));
    for (int r = 0; r < references; ++r)
        typeList += reference(qint16(r), 0);
    return forkOf(B::u32(quint32(itemBytes)) + QByteArray(itemBytes, 'x'), typeList);
}

TEST(ResourceMap, RefusesMapsThatWouldHoldMoreThanTheFork)
{
    using B = ResourceForkBuilder;
    // 21.6 KB that would give a million entries of 1 KB each.
    const QByteArray sharedLists = sharedReferenceListFork(1024, 1024, 1024);
    EXPECT_LT(sharedLists.size(), 22 * 1024);
    EXPECT_FALSE(ResourceMap::parse(sharedLists));

    // Sixteen items, each claiming the rest of the data from where it starts.
    QByteArray data;
    // One type with sixteen references, whose list starts at 10, after the count and the single
    // entry.
    QByteArray typeList = B::u16(0) + QByteArray("DATA") + B::u16(15) + B::u16(10);
    // Item k starts at 4k and claims 60 - 4k bytes after its length, so each ends exactly at 64,
    // the end of the data. None is out of range alone, but together they claim 480 bytes.
    for (quint32 k = 0; k < 16; ++k) {
        data += B::u32(60 - 4 * k);
        typeList += reference(qint16(k), 4 * k);
    }
    EXPECT_FALSE(ResourceMap::parse(forkOf(data, typeList)));
}

TEST(ResourceMap, ReferencesToOneItemShareItsBytes)
{
    const auto map = ResourceMap::parse(sharedReferenceListFork(1, 4096, 1024));
    ASSERT_TRUE(map);
    ASSERT_EQ(map->entries().size(), 4096);
    // The length 4 is needed: without it the type would end at the first zero byte.
    EXPECT_EQ(map->Resource(QByteArray("T\0\0\0", 4), 4095), QByteArray(1024, 'x'));
    EXPECT_TRUE(map->entries().front().data.isSharedWith(map->entries().back().data));
}

TEST(ResourceMap, TakesTheForkOutOfAnAppleDoubleFile)
{
    const QByteArray fork = sampleFork();
    EXPECT_EQ(ResourceMap::forkOfAppleDouble(ResourceForkBuilder::appleDouble(fork)), fork);
    EXPECT_TRUE(ResourceMap::forkOfAppleDouble(QByteArray("not an AppleDouble file at all")).isEmpty());
    QByteArray lying = ResourceForkBuilder::appleDouble(fork);
    // The fork's entry is the second: 26 bytes of header, 12 of the first entry, and the length 8
    // bytes into its own.
    lying.replace(26 + 12 + 8, 4, ResourceForkBuilder::u32(0x7FFFFFFF));
    EXPECT_TRUE(ResourceMap::forkOfAppleDouble(lying).isEmpty());
    QByteArray tooManyEntries = ResourceForkBuilder::appleDouble(fork);
    // The entry count stands at 24. 65535 entries of 12 bytes would run far past the file.
    tooManyEntries.replace(24, 2, ResourceForkBuilder::u16(0xFFFF));
    EXPECT_TRUE(ResourceMap::forkOfAppleDouble(tooManyEntries).isEmpty());
}

TEST(ResourceMap, ReadsAFilesForkFromItsCompanion)
{
    QTemporaryDir folder;
    const FolderItem file(folder.filePath(QStringLiteral("Viririv Preferences")));
    ASSERT_TRUE(file.writeAll(QByteArray()));
    // A file without a companion has an empty fork, which is no failure.
    EXPECT_TRUE(ResourceMap::forkOf(file).isEmpty());
    EXPECT_EQ(ResourceMap::companionOf(file).Name(), QStringLiteral("._Viririv Preferences"));
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(sampleFork())));
    EXPECT_EQ(ResourceMap::forkOf(file), sampleFork());
}
}
