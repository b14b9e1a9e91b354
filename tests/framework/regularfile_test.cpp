/*
 * Writes a ten-byte file, then reads it back from several positions under several size limits. The
 * limit counts the bytes from the current position to the end, not the whole file.
 */
#include "framework/files/regularfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RegularFile, ReadsWholeUpToTheBoundGivenFromWhereTheFileStands)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data"));
    {
        // The inner block closes the file, so its bytes are on disk before it is opened for
        // reading.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("0123456789"), 10);
    }
    const struct {
        qint64 from;
        qint64 largest;
        const char* read;  // null: refused
    } cases[] = {
        {0, 10, "0123456789"},
        {0, 9, nullptr},
        {4, 6, "456789"},
        {4, 5, nullptr},
        {10, 0, ""},
    };
    // From position 4 six bytes remain: a limit of 6 reads them, and 5 refuses the read instead of
    // cutting it short. At the end, a limit of 0 gives an empty success.
    for (const auto& c : cases) {
        QFile file;
        ASSERT_TRUE(RegularFile::openForReading(file, path));
        ASSERT_TRUE(file.seek(c.from));
        const Result<QByteArray> read = RegularFile::readWhole(file, c.largest);
        if (c.read) {
            ASSERT_TRUE(read.ok()) << c.from << " " << c.largest;
            EXPECT_EQ(*read, QByteArray(c.read));
        } else {
            ASSERT_FALSE(read.ok()) << c.from << " " << c.largest;
            EXPECT_EQ(read.problem().message, QStringLiteral("File too large"));
        }
    }
}

} // namespace
