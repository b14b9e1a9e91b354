/*
 * Checks the binary record of a QVButton: exact bytes, round trips, older layouts and shortened
 * input. A record holds flags, caption, script, card, menu, sound flags and sound name, with a
 * length before each text; before version 4 one more byte follows the caption. ExportAsString
 * writes the current form, while ImportFromString takes the file version and returns false for a
 * record it can't read.
 */
#include "bytes.h"
#include "model/project/qvbutton.h"

#include <gtest/gtest.h>

namespace {

QVButton okButton()
{
    QVButton button;
    button.Enabled = true;
    button.Visible = true;
    button.Bold = true;
    button.Caption = QStringLiteral("OK");
    button.GoToCard = 2;
    return button;
}

} // namespace

TEST(QVButton, GoldenRecords)
{
    // C4 is 84 plus 40 for Bold; 84 alone is Enabled and Visible, as the second record shows.
    EXPECT_EQ(okButton().ExportAsString(), bytesOf({0xC4, 0x02, 0x4F, 0x4B, 0, 0, 0, 0, 0x02, 0, 0x20, 0}));

    QVButton fresh;
    fresh.Enabled = true;
    fresh.Visible = true;
    EXPECT_EQ(fresh.ExportAsString(), bytesOf({0x84, 0, 0, 0, 0, 0, 0, 0, 0x20, 0}));
}

TEST(QVButton, SoundFlagsKeepBitFive)
{
    QVButton button;
    button.SoundWaitFinished = true;
    button.soundlooping = true;
    // With an empty caption and script the sound flags are byte 8. Bit five, 0x20, is set even in
    // a fresh button, and the two flags add 0x80 and 0x40.
    EXPECT_EQ(uint8_t(button.ExportAsString().at(8)), 0xE0);
}

TEST(QVButton, RoundTripKeepsNumberAndCompiledScript)
{
    QVButton written;
    written.Enabled = true;
    written.Italic = true;
    written.Underline = true;
    written.DoTheMenu = true;
    written.Caption = QStringLiteral("Caf\u00e9 \u2122");
    written.Script = "PLAYSOUND \"x\"\rGOTOCARD 3";
    written.PlaySound = "Door \xC3\xA9";
    written.GoToCard = 65535;
    written.Domenu = 4;
    written.SoundWaitFinished = true;

    QVButton read;
    // Neither value is in the record, so the import must leave both as they were.
    read.ButtonNum = 6;
    read.CompiledScript = 99;
    ASSERT_TRUE(read.ImportFromString(written.ExportAsString(), 4));
    EXPECT_EQ(read.ExportAsString(), written.ExportAsString());
    EXPECT_EQ(read.Caption, written.Caption);
    EXPECT_EQ(read.Script, written.Script);
    EXPECT_EQ(read.PlaySound, written.PlaySound);
    EXPECT_EQ(read.GoToCard, 65535);
    EXPECT_EQ(read.Domenu, 4);
    EXPECT_TRUE(read.Enabled && read.Italic && read.Underline && read.DoTheMenu && read.SoundWaitFinished);
    EXPECT_FALSE(read.Bold || read.Visible || read.soundlooping);
    EXPECT_EQ(read.ButtonNum, 6);
    EXPECT_EQ(read.CompiledScript, 99u);
}

TEST(QVButton, NonAsciiCaptionSurvivesRepeatedCycles)
{
    QVButton button = okButton();
    button.Caption = QStringLiteral("\u00c9t\u00e9 \u201cok\u201d");
    QByteArray record = button.ExportAsString();
    for (int cycle = 0; cycle < 5; ++cycle) {
        QVButton read;
        ASSERT_TRUE(read.ImportFromString(record, 4));
        EXPECT_EQ(read.Caption, button.Caption) << cycle;
        // Each cycle starts from the last output, so an encoding applied twice would build up.
        record = read.ExportAsString();
    }
}

TEST(QVButton, CaptionEncodingByFileVersion)
{
    struct Case {
        int fileVersion;
        QByteArray caption;
        QString expected;
    };
    const Case cases[] = {
        {4, "caf\xC3\xA9", QStringLiteral("caf\u00e9")},       // valid UTF-8
        {4, "caf\x8E", QStringLiteral("caf\u00e9")},           // not UTF-8: MacRoman
        {2, "caf\xC3\xA9", QStringLiteral("caf\u00e9")},
        {1, "caf\x8E", QStringLiteral("caf\u00e9")},           // old files are MacRoman
        {1, "\xC3\xA9", QStringLiteral("\u221a\u00a9")},
    };
    for (const Case& c : cases) {
        QByteArray record = bytesOf({0x84, int(c.caption.size())}) + c.caption;
        if (c.fileVersion < 4)
            record += bytesOf({0});
        record += bytesOf({0, 0, 0, 0, 0, 0, 0x20, 0});
        QVButton read;
        ASSERT_TRUE(read.ImportFromString(record, c.fileVersion)) << c.fileVersion;
        EXPECT_EQ(read.Caption, c.expected) << c.fileVersion << " " << c.caption.toHex().constData();
    }
}

TEST(QVButton, OlderVersionsSkipOneByteBeforeTheScript)
{
    // Caption "A", the extra byte 7, a script "S", card 3, menu 1, sound "z".
    const QByteArray record = bytesOf({0x84, 1, 'A', 7, 0, 0, 1, 'S', 0, 3, 1, 0xA0, 1, 'z'});
    QVButton read;
    ASSERT_TRUE(read.ImportFromString(record, 3));
    EXPECT_EQ(read.Script, QByteArray("S"));
    EXPECT_EQ(read.GoToCard, 3);
    EXPECT_EQ(read.Domenu, 1);
    EXPECT_TRUE(read.SoundWaitFinished);
    EXPECT_EQ(read.PlaySound, QByteArray("z"));

    QVButton current;
    // As version 4 the 7 is taken for part of what follows the caption, so the fields after it
    // shift by one byte.
    EXPECT_FALSE(current.ImportFromString(record, 4)) << "without the skip the record is misread";
}

TEST(QVButton, EveryShortenedRecordIsRefused)
{
    QVButton button = okButton();
    button.Script = "BEEP";
    button.PlaySound = "ding";
    const QByteArray record = button.ExportAsString();
    // The record has 20 bytes. The prefixes of 0 to 19 must all fail, even the last, which lacks
    // only the final letter of ding.
    for (int length = 0; length < record.size(); ++length) {
        QVButton read;
        EXPECT_FALSE(read.ImportFromString(record.left(length), 4)) << length;
    }
}
