#include "framework/files/binarystream.h"

#include <gtest/gtest.h>

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

TEST(BinaryStreamTest, WritesBigEndianByDefault)
{
    BinaryStream out;
    out.WriteUInt8(0x01);
    out.WriteUInt16(0x0203);
    out.WriteUInt32(0x04050607);
    out.WriteInt16(-2);
    out.WritePString("ab");
    out.WriteDouble(1.0);
    EXPECT_EQ(out.data(), hex("01" "0203" "04050607" "fffe" "026162" "3ff0000000000000"));
}

TEST(BinaryStreamTest, LittleEndianReversesMultiByteValues)
{
    BinaryStream out;
    out.LittleEndian = true;
    out.WriteUInt32(0x04050607);
    out.WriteUInt16(0x0203);
    EXPECT_EQ(out.data(), hex("07060504" "0302"));
    BinaryStream in(out.data());
    in.LittleEndian = true;
    EXPECT_EQ(in.ReadUInt32(), 0x04050607u);
    EXPECT_EQ(in.ReadUInt16(), 0x0203);
}

TEST(BinaryStreamTest, ReadsBackWhatWasWritten)
{
    BinaryStream in(hex("ff" "8000" "fffffffe" "03414243" "01"));
    EXPECT_EQ(in.ReadInt8(), -1);
    EXPECT_EQ(in.ReadInt16(), -32768);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadPString(), QByteArray("ABC"));
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.EndOfFile());
    EXPECT_FALSE(in.failed());
}

TEST(BinaryStreamTest, ReadingPastTheEndFailsWithoutAllocating)
{
    BinaryStream in(hex("0005" "414243"));
    EXPECT_EQ(in.ReadUInt16(), 5);
    EXPECT_TRUE(in.Read(5).isEmpty());
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.ReadUInt32(), 0u);
    BinaryStream huge(hex("ff"));
    EXPECT_TRUE(huge.Read(1LL << 40).isEmpty());
    EXPECT_TRUE(huge.failed());
    BinaryStream shortText(hex("0a41"));
    EXPECT_TRUE(shortText.ReadPString().isEmpty());
    EXPECT_TRUE(shortText.failed());
}

TEST(BinaryStreamTest, PStringKeepsAtMost255Bytes)
{
    BinaryStream out;
    out.WritePString(QByteArray(300, 'x'));
    EXPECT_EQ(out.Length(), 256);
    EXPECT_EQ(static_cast<quint8>(out.data()[0]), 255);
}

TEST(BinaryStreamTest, WritingInsideOverwrites)
{
    BinaryStream out;
    out.WriteUInt32(0);
    out.setPosition(1);
    out.WriteUInt16(0xABCD);
    EXPECT_EQ(out.data(), hex("00abcd00"));
}
}
