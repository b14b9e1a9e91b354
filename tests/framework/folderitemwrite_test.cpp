/*
 * Checks that FolderItem::writeAll either replaces a file whole or leaves everything as it was.
 * Writes are made to fail by the kind of the target, by a file size limit and by a full disk, and
 * after each failure the tests compare the old content and the folder's listing. The listings
 * include hidden names, so a temporary file left behind would be found. Links are covered too: one
 * to a file is written through and kept, one to nothing is replaced.
 */
#include "framework/files/folderitem.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An unreadable file and an empty one look the same here, which is enough because the tests
// compare with content that is not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Small writes stay in the file's buffer until it is flushed; larger ones go
// out at once and fail part way.
const qsizetype sizes[] = {100, 16 * 1024 - 1, 40 * 1024};

// The write failed for the reason given, and the folder holds the previous
// file whole and nothing more.
void expectKept(const FolderItem& file, const Result<void>& written, const QString& reason,
                const QStringList& folder, qsizetype size)
{
    EXPECT_FALSE(written.ok()) << size;
    EXPECT_EQ(written.problem().message, reason) << size;
    EXPECT_EQ(contentsOf(file.path()), QByteArray("previous contents")) << size;
    // The listing is sorted by name, so the expected names must be given in that order.
    EXPECT_EQ(QDir(file.Parent().path()).entryList(QDir::Files | QDir::Hidden), folder) << size;
}

// The kind of the item at the path, its link not followed; 0 when missing.
mode_t kindAt(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// A socket file at the path, left when its descriptor closes.
bool makeSocket(const QString& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A name as long as the array is refused too: the last byte must stay zero to end the path,
    // which the zeroed struct then provides.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() is what creates the socket file; the descriptor is not needed after that.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

QStringList entriesOf(const QString& folder)
{
    // Without QDir::System the listing would leave out FIFOs, sockets, device nodes and dangling
    // links, the very items these tests make.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

TEST(FolderItemWriteTest, WhatIsNoRegularFileIsRefusedNamedOrLinkedAndNothingIsWritten)
{
    const struct {
        const char* kind;
        mode_t type;
        const char* reason;
    } cases[] = {{"device", S_IFCHR, "Is a device, not a regular file"},
                 {"fifo", S_IFIFO, "Is a FIFO, not a regular file"},
                 {"socket", S_IFSOCK, "Is a socket, not a regular file"},
                 {"folder", S_IFDIR, "Is a directory"}};
    for (const auto& c : cases) {
        // Each kind is tried by its own name and through a link, in a fresh folder every time, and
        // both must give the same reason.
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (linked ? " through a link" : ""));
            QTemporaryDir dir;
            const QString item = dir.filePath(QStringLiteral("item"));
            const QByteArray name = QFile::encodeName(item);
            bool made = false;
            switch (c.type) {
            case S_IFCHR:
                // Only root makes device nodes; this one stands for the null device.
                made = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                break;
            case S_IFIFO:
                // A blocking open of a FIFO for writing waits for a reader, and there is none
                // here, so a write that tried it would hang the test.
                made = ::mkfifo(name.constData(), 0666) == 0;
                break;
            case S_IFSOCK:
                made = makeSocket(item);
                break;
            default:
                made = QDir().mkdir(item);
            }
            // Failing to make a device node just skips that case; the other kinds need no special
            // rights and must succeed.
            if (!made && c.type == S_IFCHR)
                continue;
            ASSERT_TRUE(made);
            const QString named = linked ? dir.filePath(QStringLiteral("preferences")) : item;
            if (linked) {
                ASSERT_TRUE(QFile::link(item, named));
            }
            const QStringList before = entriesOf(dir.path());

            const Result<void> written = FolderItem(named).writeAll(QByteArray(62, 'p'));
            EXPECT_FALSE(written.ok());
            EXPECT_EQ(written.problem().message.toStdString(), c.reason);
            // The item must still be of its own kind: a write that put a regular file in its place
            // would be caught here.
            EXPECT_EQ(kindAt(item), c.type);
            EXPECT_EQ(QFileInfo(named).isSymLink(), linked);
            EXPECT_EQ(entriesOf(dir.path()), before);
            if (c.type == S_IFDIR) {
                EXPECT_EQ(entriesOf(item), QStringList());
            }
        }
    }
}

TEST(FolderItemWriteTest, AWriteThroughALinkReplacesTheFileItNamesWholeAndKeepsTheLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("preferences"));
    ASSERT_TRUE(FolderItem(real).writeAll("previous contents"));
    // Narrow permissions are set first, so that the mode check at the end can tell kept
    // permissions from default ones.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(real, link));
    const FolderItem file(link);

    Result<void> written;
    {
        // The new text has 19 bytes against a limit of 8, so this write fails. The block ends the
        // limit before the next write, which must succeed.
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.ok());
        written = file.writeAll("longer new contents");
    }
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(contentsOf(real), QByteArray("previous contents"));

    ASSERT_TRUE(file.writeAll("new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(real), QByteArray("new"));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    // The mask keeps the permission bits and drops the file type; owner read and write make 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"preferences", "real.txt"}));
}

TEST(FolderItemWriteTest, ALinkToNothingIsReplacedByTheFileNotFollowed)
{
    QTemporaryDir dir;
    // The folder exists, so following the link could really create the file there; finding it
    // empty at the end proves that it was not followed.
    QDir(dir.path()).mkdir(QStringLiteral("outside"));
    const QString link = dir.filePath(QStringLiteral("preferences"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside/made.txt")), link));
    ASSERT_TRUE(FolderItem(link).writeAll("mine"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(link), QByteArray("mine"));
    EXPECT_EQ(entriesOf(dir.filePath(QStringLiteral("outside"))), QStringList());
}

TEST(FolderItemWriteTest, AWriteBeyondWhatTheDiskTakesKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("game.qvproj");
    for (const qsizetype size : sizes) {
        const FolderItem file(dir.filePath(name));
        // Written again in each round before the limit applies, so every size starts from the same
        // previous file.
        ASSERT_TRUE(file.writeAll("previous contents"));
        Result<void> written;
        {
            FileSizeLimit limit(64);
            ASSERT_TRUE(limit.ok());
            // The sizes are 100, 16383 and 40960 bytes, all above the limit of 64, so each write
            // must fail, whether the data is still buffered or already going out.
            written = file.writeAll(QByteArray(size, 'x'));
        }
        expectKept(file, written, QStringLiteral("File too large"), {name}, size);
    }
}

TEST(FolderItemWriteTest, AWriteOnAFullDiskKeepsThePreviousFile)
{
    const QString name = QStringLiteral("game.qvproj");
    // The disk is handed the file's name and has to supply that file with its previous contents,
    // since nothing is written here before the failing write.
    FullDisk disk({name});
    if (!disk.ok())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The file is not renewed between rounds, so each size also depends on the failed write before
    // it having left the file whole.
    for (const qsizetype size : sizes) {
        const FolderItem file(disk.path(name));
        const Result<void> written = file.writeAll(QByteArray(size, 'x'));
        expectKept(file, written, QStringLiteral("No space left on device"), {QStringLiteral("filler"), name}, size);
    }
}
