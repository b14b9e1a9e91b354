/*
 * These tests pin down the byte record of a card and the card's operations on sounds and scripts.
 * Most of them export a card with ExportAsString, or put a record together by hand, and read it
 * into another card with ImportFromString, whose second argument is the file version that decides
 * how the text is stored. Records are laid out as flags, text, scripts, picture, background
 * colour, buttons and the rest, so a field read with the wrong length shifts everything behind it.
 * Script conversion goes through one shared converter, which ConverterScope installs and removes.
 */
#include "bytes.h"
#include "model/project/qvcard.h"
#include "model/rtf/rtfreader.h"
#include "model/project/scriptconversion.h"

#include <gtest/gtest.h>

namespace {

// A card with eight fresh buttons, as the editor makes one.
QVCard editorCard()
{
    // Frames, colour and button states are set by hand because a plain QVCard exports them as
    // zero, as the 64-byte record below shows.
    QVCard card;
    card.NumButtons = 8;
    card.FramePict = true;
    card.FrameTxt = true;
    card.BGColor = QColor(255, 255, 255);
    for (const QVButtonPtr& button : card.Buttons) {
        button->Enabled = true;
        button->Visible = true;
    }
    return card;
}

QByteArray emptyScripts()
{
    // Each script starts with a three-byte length, so an empty one is three zeros and all
    // seventeen take 51 bytes.
    QByteArray bytes;
    for (int i = 0; i < 17; ++i)
        bytes += bytesOf({0, 0, 0});
    return bytes;
}

// Replaces script conversion for one test: turns "PLAY" into "PLAYSOUND".
class ConverterScope
{
public:
    // The converter is shared by the whole program, so it must be taken out again in the
    // destructor or later tests would convert scripts too.
    ConverterScope()
    {
        ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
            if (!script.startsWith("PLAY "))
                return script;
            // The flag is only ever raised here, never lowered, so one flag can collect the answer
            // over several scripts.
            converted = true;
            return QByteArray("PLAYSOUND ") + script.mid(5);
        });
    }
    ~ConverterScope() { ScriptConversion::setConverter({}); }
};

} // namespace

// The parts add up as 4 + 51 + 9 = 64. The fourth byte, 0x10, is the number of the last script,
// 16, not the count of 17.
TEST(QVCard, EmptyCardRecordIs64Bytes)
{
    const QByteArray expected = bytesOf({0, 0, 0, 0x10}) + emptyScripts() + bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0});
    QVCard card;
    const QByteArray record = card.ExportAsString();
    EXPECT_EQ(record.size(), 64);
    EXPECT_EQ(record, expected);
}

// Each button adds 13 bytes here, so 4 + 51 + 6 + 8 * 13 + 3 = 168. In the first byte, 0x8C, the
// upper half is the button count 8 and the lower half, 0x0C, comes from the two frame flags.
TEST(QVCard, CardWithEightButtonsIs168Bytes)
{
    QByteArray expected = bytesOf({0x8C, 0, 0, 0x10}) + emptyScripts() + bytesOf({0, 0, 0, 0xFF, 0xFF, 0xFF});
    for (int i = 0; i < 8; ++i)
        expected += bytesOf({0, 0, 0x0A, 0x84, 0, 0, 0, 0, 0, 0, 0, 0x20, 0});
    expected += bytesOf({0, 0, 0});
    const QByteArray record = editorCard().ExportAsString();
    EXPECT_EQ(record.size(), 168);
    EXPECT_EQ(record, expected);
}

// The button count fills the upper four bits of the first byte. Six buttons give 0x60, and the two
// flags add 0x03; three buttons without flags give 0x30.
TEST(QVCard, FlagsA)
{
    QVCard six;
    six.NumButtons = 6;
    six.WidePicture = true;
    six.DoPlaySound = true;
    EXPECT_EQ(uint8_t(six.ExportAsString().at(0)), 0x63);
    QVCard three;
    three.NumButtons = 3;
    EXPECT_EQ(uint8_t(three.ExportAsString().at(0)), 0x30);
}

// The first and last scripts, a button within the count, two click areas and a picture all have to
// survive. Comparing a second export with the first also covers fields that are not checked one by
// one.
TEST(QVCard, RoundTrip)
{
    QVCard written = editorCard();
    written.NumButtons = 4;
    written.RTFText = "{\\rtf1\\ansi Hello}";
    written.Scripts[0] = "BEEP";
    written.Scripts[16] = "DRAWRECT 1,2,3,4";
    written.BGColor = QColor(1, 2, 3);
    written.PlaySound = "Wind";
    written.SoundLooping = true;
    written.DoPlaySound = true;
    written.Buttons[2]->Caption = QStringLiteral("Go");
    written.Buttons[2]->Script = "GOTOCARD 2";
    for (int i = 1; i <= 2; ++i) {
        auto area = std::make_shared<QVClickArea>();
        area->clicknum = i;
        area->left = 10 * i;
        area->Script = "BEEP";
        written.ClickAreas.append(area);
    }
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    written.Picture = Picture::fromImage(image);
    written.WideText = true;
    written.FitToWindow = true;

    QVCard read;
    const Result<void> imported = read.ImportFromString(written.ExportAsString(), 4);
    ASSERT_TRUE(imported) << qPrintable(imported.problem().message);
    EXPECT_EQ(read.ExportAsString(), written.ExportAsString());
    EXPECT_EQ(read.RTFText, written.RTFText);
    EXPECT_EQ(read.Scripts, written.Scripts);
    EXPECT_EQ(read.BGColor, QColor(1, 2, 3));
    ASSERT_TRUE(read.Picture);
    EXPECT_EQ(read.Picture->image(), image);
    EXPECT_EQ(read.Buttons[2]->Caption, QStringLiteral("Go"));
    EXPECT_EQ(read.ClickAreaCount(), 2);
    EXPECT_EQ(read.ClickAreas[2]->clicknum, 2);
    EXPECT_EQ(read.ClickAreas[2]->left, 20);
    // Both were set on the written card but have no place in the record, so the card that was read
    // keeps its own false values.
    EXPECT_FALSE(read.WideText);
    EXPECT_FALSE(read.FitToWindow);
}

// Only the first NumButtons buttons are in the record. With a count of 4, buttons 1 to 4 come back
// with caption "x" and their stored false states, while 5 to 8 come back without a caption,
// enabled and visible.
TEST(QVCard, ButtonsAboveTheCountAreFreshEnabledAndVisible)
{
    QVCard written;
    written.NumButtons = 4;
    for (const QVButtonPtr& button : written.Buttons)
        button->Caption = QStringLiteral("x");
    QVCard read;
    ASSERT_TRUE(read.ImportFromString(written.ExportAsString(), 4));
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(read.Buttons[i]->ButtonNum, i);
        EXPECT_EQ(read.Buttons[i]->Caption.isEmpty(), i > 4) << i;
        EXPECT_EQ(read.Buttons[i]->Enabled && read.Buttons[i]->Visible, i > 4) << i;
    }
}

// Five areas are there before the read and two after it, so reading must not append. The written
// areas were given no numbers; the reader numbers them from 1 by their position.
TEST(QVCard, ReadingReplacesTheClickAreas)
{
    QVCard written;
    for (int i = 0; i < 2; ++i)
        written.ClickAreas.append(std::make_shared<QVClickArea>());
    QVCard read;
    for (int i = 0; i < 5; ++i)
        read.ClickAreas.append(std::make_shared<QVClickArea>());
    ASSERT_TRUE(read.ImportFromString(written.ExportAsString(), 4));
    EXPECT_EQ(read.ClickAreaCount(), 2);
    EXPECT_EQ(read.ClickAreas[1]->clicknum, 1);
    EXPECT_EQ(read.ClickAreas[2]->clicknum, 2);
}

// Before version 4 the record holds plain text followed by style data. Version 3 text is read as
// UTF-8, where C3 A9 is é, and version 1 text as Mac Roman, where 8E is é. Empty text must stay
// empty instead of becoming an RTF shell.
TEST(QVCard, OldPlainTextBecomesRtf)
{
    struct Case {
        int fileVersion;
        QByteArray plain;
        QString expected;
    };
    const Case cases[] = {
        {3, "Caf\xC3\xA9\rline two", QStringLiteral("Caf\u00e9\rline two")},
        {1, "Caf\x8E", QStringLiteral("Caf\u00e9")},
        {3, "", QString()},
    };
    for (const Case& c : cases) {
        const QByteArray style("style data that is dropped");
        // The text and style lengths are two bytes each, high byte first. Writing the high byte as
        // 0 works only while both stay below 256 bytes.
        QByteArray record = bytesOf({0, 0, int(c.plain.size())}) + c.plain + bytesOf({0, int(style.size())}) + style
            + bytesOf({0x10}) + emptyScripts() + bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0});
        QVCard read;
        ASSERT_TRUE(read.ImportFromString(record, c.fileVersion)) << c.fileVersion;
        if (c.expected.isEmpty())
            EXPECT_TRUE(read.RTFText.isEmpty());
        else
            EXPECT_EQ(RtfReader::read(read.RTFText).plainText(), c.expected);
    }
}

// A last number of 17 means 18 scripts, "a" to "r". Script 16 is "q", and "r" has no slot but must
// still be read past, or the colour 7, 8, 9 behind it would come out wrong.
TEST(QVCard, ScriptsBeyondTheLastEventAreSkipped)
{
    QByteArray record = bytesOf({0, 0, 0, 17});
    for (int i = 0; i <= 17; ++i)
        record += bytesOf({0, 0, 1, 'a' + i});
    record += bytesOf({0, 0, 0, 7, 8, 9, 0, 0, 0});
    QVCard read;
    ASSERT_TRUE(read.ImportFromString(record, 4));
    EXPECT_EQ(read.Scripts[16], QByteArray("q"));
    EXPECT_EQ(read.BGColor, QColor(7, 8, 9));
}

// A last number of 1 announces two scripts. Slot 2 held text before the read and must be emptied,
// so nothing of the old card shows through.
TEST(QVCard, FewerScriptsLeaveTheOthersEmpty)
{
    const QByteArray record = bytesOf({0, 0, 0, 1, 0, 0, 1, 'A', 0, 0, 1, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QVCard read;
    read.Scripts[2] = "held before";
    ASSERT_TRUE(read.ImportFromString(record, 4));
    EXPECT_EQ(read.Scripts[0], QByteArray("A"));
    EXPECT_EQ(read.Scripts[1], QByteArray("B"));
    EXPECT_TRUE(read.Scripts[2].isEmpty());
}

// Every proper prefix of a full record must fail with a message, which covers a cut inside any
// field. Text, a script, a click area and a sound are filled in so that their bytes are cut as
// well.
TEST(QVCard, DamagedRecordsAreRefused)
{
    QVCard card = editorCard();
    card.RTFText = "{\\rtf1 x}";
    card.Scripts[3] = "BEEP";
    card.ClickAreas.append(std::make_shared<QVClickArea>());
    card.PlaySound = "s";
    const QByteArray record = card.ExportAsString();
    for (int length = 0; length < record.size(); ++length) {
        QVCard read;
        const Result<void> imported = read.ImportFromString(record.left(length), 4);
        EXPECT_FALSE(imported) << length;
        EXPECT_FALSE(imported.problem().message.isEmpty()) << length;
    }

    // Raising the upper half of the first byte from 8 to 9 asks for one button more than a card
    // can have.
    QByteArray nineButtons = record;
    nineButtons[0] = char(0x9C);
    QVCard read;
    const Result<void> nine = read.ImportFromString(nineButtons, 4);
    EXPECT_FALSE(nine);
    EXPECT_EQ(nine.problem().message, QStringLiteral("its button count is 9"));

    // The picture length is 3 and the bytes 1, 2, 3 are no picture. The record is complete
    // otherwise, so the failure comes from decoding and not from running out of bytes.
    QByteArray badPicture = bytesOf({0, 0, 0, 0x10}) + emptyScripts() + bytesOf({0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 0, 0});
    const Result<void> bad = read.ImportFromString(badPicture, 4);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(bad.problem().message.startsWith(QStringLiteral("its picture cannot be read")))
        << qPrintable(bad.problem().message);
}

// Names match whatever their case, on the card, its click areas and its buttons. Button 7 is
// cleared although the count is 4. Only the name goes: SoundLooping stays set, and other sounds
// such as "Rain" are left alone.
TEST(QVCard, ClearSoundReference)
{
    QVCard card;
    card.NumButtons = 4;
    card.PlaySound = "Thunder";
    card.SoundLooping = true;
    card.Buttons[7]->PlaySound = "THUNDER";
    card.Buttons[2]->PlaySound = "Rain";
    auto area = std::make_shared<QVClickArea>();
    area->playSound = "thunder";
    card.ClickAreas.append(area);

    card.ClearSoundReference("thunder");
    EXPECT_TRUE(card.PlaySound.isEmpty());
    EXPECT_TRUE(card.SoundLooping);
    EXPECT_TRUE(card.Buttons[7]->PlaySound.isEmpty());
    EXPECT_EQ(card.Buttons[2]->PlaySound, QByteArray("Rain"));
    EXPECT_TRUE(area->playSound.isEmpty());
}

// The result says whether any script was changed: "BEEP" alone gives false, a converted button or
// click area gives true.
TEST(QVCard, FixMyScripts)
{
    ConverterScope converter;
    QVCard card;
    card.NumButtons = 2;
    card.Scripts[5] = "BEEP";
    EXPECT_FALSE(card.FixMyScripts());
    EXPECT_EQ(card.Scripts[5], QByteArray("BEEP"));

    card.Buttons[2]->Script = "PLAY \"a\"";
    card.Buttons[3]->Script = "PLAY \"b\"";  // above the count: left alone
    auto area = std::make_shared<QVClickArea>();
    area->Script = "PLAY \"c\"";
    card.ClickAreas.append(area);
    EXPECT_TRUE(card.FixMyScripts());
    EXPECT_EQ(card.Buttons[2]->Script, QByteArray("PLAYSOUND \"a\""));
    EXPECT_EQ(card.Buttons[3]->Script, QByteArray("PLAY \"b\""));
    EXPECT_EQ(area->Script, QByteArray("PLAYSOUND \"c\""));
}
