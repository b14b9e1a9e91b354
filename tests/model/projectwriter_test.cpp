/*
 * Pins the bytes that ProjectWriter puts out, in the order settings, global scripts, sprites,
 * sounds, cards, methods and menu items. Each test starts from oneEmptyCard and adds what it
 * needs, so the offsets in front of the first added section stay valid.
 */
#include "framework/files/binarystream.h"
#include "model/files/projectwriter.h"
#include "richproject.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

QByteArray fileOf(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

Project oneEmptyCard()
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 1;
    project.Cards.append(std::make_shared<QVCard>());
    return project;
}

} // namespace

TEST(ProjectWriter, SmallestProjectLayout)
{
    const QByteArray file = fileOf(oneEmptyCard());
    ASSERT_EQ(file.size(), 26 + 85 + 2 + 2 + (4 + 64) + 2 + 1);
    // 0x18 is 24: the settings take 26 bytes, and the length leaves out its own two.
    EXPECT_EQ(file.left(2), QByteArray("\x00\x18", 2));
    // The byte 20 is the last index, not the count: 21 scripts, each with a four-byte length of 0,
    // give the 84 zeros.
    EXPECT_EQ(uint8_t(file.at(26)), 20);
    EXPECT_EQ(file.mid(27, 84), QByteArray(84, '\0'));
    EXPECT_EQ(file.mid(111, 4), QByteArray(4, '\0'));                 // no sprites, no sounds
    EXPECT_EQ(file.mid(115, 4), QByteArray("\x00\x00\x00\x40", 4));  // the card's 64 bytes
    EXPECT_EQ(file.right(3), QByteArray(3, '\0'));                    // no methods, no menu items
}

TEST(ProjectWriter, SectionEntries)
{
    Project project = oneEmptyCard();
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = "s";
    sprite->MyPicture = patternPicture(2, 2, 0);
    project.Sprites.append(sprite);
    auto method = std::make_shared<QVMethod>();
    method->Name = "m";
    method->Parameters = "p";
    method->ReturnType = 2;
    method->Script = "\xC3\xA9";
    project.Methods.append(method);
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QStringLiteral("t");
    project.GameMenuItems.push_back(item);

    const QByteArray file = fileOf(project);
    const QByteArray picture = sprite->RawData();
    // The picture's length takes four bytes. The upper two are written as 0, which holds while the
    // picture is under 65536 bytes.
    const QByteArray spriteEntry = QByteArray("\x00\x01\x01s\x00", 5) + QByteArray("\x00\x00", 2)
        + char(picture.size() >> 8) + char(picture.size() & 0xFF) + picture + QByteArray(4, '\0');
    EXPECT_EQ(file.mid(111, spriteEntry.size()), spriteEntry) << "a sprite without a mask has a mask length of 0";
    // The script is one accented letter, but its length is 2, as bytes are counted.
    const QByteArray tail = QByteArray("\x00\x01\x01m\x01p\x02\x00\x00\x00\x02\xC3\xA9\x01\x01t\x00\x00\x00\x00\x00",
                                       21);
    EXPECT_EQ(file.right(tail.size()), tail);
}

TEST(ProjectWriter, ASoundIsWrittenFromTheProjectsOwnBytesNotACopy)
{
    Project project = oneEmptyCard();
    auto sound = std::make_shared<QVSound>();
    sound->name = "Bell";
    sound->data = QByteArray(100000, 's');
    project.Sounds.append(sound);
    const QByteArrayList pieces = ProjectWriter::WritePieces(project);
    // Equal addresses mean a shared buffer. constData is needed, as data() on a non-const
    // QByteArray could make the very copy the test rules out.
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                            [&](const QByteArray& piece) { return piece.constData() == sound->data.constData(); }),
              1);
    // 100000 is 0x000186A0. Bell stands apart because its B would be read as part of the escape
    // before it.
    const QByteArray entry = QByteArray("\x00\x01\x04" "Bell" "\x00\x01\x86\xA0", 11) + sound->data;
    EXPECT_EQ(pieces.join().mid(113, entry.size()), entry);
}
