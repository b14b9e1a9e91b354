#include "framework/files/binarystream.h"
#include "framework/files/folderitem.h"
#include "model/files/methodfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray record(const QByteArray& name, const QByteArray& parameters, quint8 kind, qint32 length,
                  const QByteArray& script)
{
    BinaryStream stream;
    stream.WritePString(name);
    stream.WritePString(parameters);
    stream.WriteUInt8(kind);
    stream.WriteInt32(length);
    stream.Write(script);
    return stream.data();
}
}

TEST(MethodFile, ReadsOneWholeRecord)
{
    const QVMethodPtr method =
        MethodFile::read(record("Twice", "n", 1, 13, "RETURN n * 2\r"));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->Name, QByteArray("Twice"));
    EXPECT_EQ(method->Parameters, QByteArray("n"));
    EXPECT_EQ(method->ReturnType, QVMethod::ReturnNumber);
    EXPECT_EQ(method->Script, QByteArray("RETURN n * 2\r"));
}

TEST(MethodFile, RefusesRecordsThatAreNotWhole)
{
    const QByteArray good = record("Twice", "n", 1, 4, "ABCD");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"name longer than the file", QByteArray("\x09Twi", 4)},
        {"cut inside the length", good.left(good.size() - 6)},
        {"script shorter than its length", good.left(good.size() - 1)},
        {"negative length", record("A", "", 0, -1, "")},
        {"huge length", record("A", "", 0, 0x7FFFFFFF, "xyz")},
        {"unknown return kind", record("A", "", 3, 0, "")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MethodFile::read(c.bytes), nullptr) << c.what;
}

TEST(MethodFile, WritesTheRecordByteForByte)
{
    QVMethod plain;
    plain.Name = "NewMethod1";
    EXPECT_EQ(MethodFile::write(plain).toHex(' '), QByteArray("0a 4e 65 77 4d 65 74 68 6f 64 31 00 00 00 00 00 00"));
    plain.ReturnType = QVMethod::ReturnNumber;
    plain.Script = "BEEP";
    const QByteArray bytes = MethodFile::write(plain);
    ASSERT_EQ(bytes.size(), 21);
    EXPECT_EQ(bytes.at(12), '\x01');
    EXPECT_EQ(bytes.mid(13).toHex(' '), QByteArray("00 00 00 04 42 45 45 50"));
}

TEST(MethodFile, WriteThenReadGivesTheSameMethodAndBytes)
{
    const struct {
        const char* what;
        QByteArray name, parameters;
        quint8 kind;
        QByteArray script;
    } cases[] = {
        {"empty name and script", "", "", 0, ""},
        {"string method", "Greet$", "who$, n", 2, "RETURN \"Hi \" + who$\r"},
        {"non-ASCII script", "Caf\xc3\xa9", "", 1, "' cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e\rRETURN 1"},
    };
    for (const auto& c : cases) {
        QVMethod method;
        method.Name = c.name;
        method.Parameters = c.parameters;
        method.ReturnType = c.kind;
        method.Script = c.script;
        const QByteArray bytes = MethodFile::write(method);
        EXPECT_EQ(bytes.size(), 7 + c.name.size() + c.parameters.size() + c.script.size()) << c.what;
        const QVMethodPtr back = MethodFile::read(bytes);
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(back->Name, c.name) << c.what;
        EXPECT_EQ(back->Parameters, c.parameters) << c.what;
        EXPECT_EQ(back->ReturnType, c.kind) << c.what;
        EXPECT_EQ(back->Script, c.script) << c.what;
        EXPECT_EQ(MethodFile::write(*back), bytes) << c.what;
    }
}

TEST(MethodFile, BytesAfterTheScriptAreIgnored)
{
    const QVMethodPtr method = MethodFile::read(record("A", "", 0, 4, "BEEP") + "trailing");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->Script, QByteArray("BEEP"));
}

TEST(MethodFile, SaveThenLoadRoundTripsTheFile)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("Twice.qvmethod")));
    QVMethod method;
    method.Name = "Twice";
    method.Parameters = "n";
    method.ReturnType = QVMethod::ReturnNumber;
    method.Script = "RETURN n * 2\r";
    ASSERT_TRUE(MethodFile::Save(method, file));
    QByteArray saved;
    ASSERT_TRUE(file.readAll(saved));
    EXPECT_EQ(saved, MethodFile::write(method));
    const Result<QVMethodPtr> loaded = MethodFile::Load(file);
    ASSERT_TRUE(loaded.ok());
    ASSERT_NE(*loaded, nullptr);
    EXPECT_EQ(MethodFile::write(**loaded), saved);
    const Result<QVMethodPtr> missing = MethodFile::Load(FolderItem(dir.filePath(QStringLiteral("missing.qvmethod"))));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.problem().message, QStringLiteral("The method file \"missing.qvmethod\" could not be read."));
}
