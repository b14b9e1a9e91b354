#include "framework/files/droppedfiles.h"

#include <QMimeData>
#include <QUrl>
#include <climits>
#include <gtest/gtest.h>

// The local files of a list, in order, as many as asked for; comments,
// blank lines and other addresses name none.
TEST(DroppedFiles, TakesTheLocalFilesOfTheListAsFarAsAsked)
{
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), "# copied\r\nfile:///home/a/One%20note.rtf\r\n\r\n"
                                                  "https://example.org/page.html\r\nfile:///home/a/two.rtf\n"
                                                  "  file:///tmp/three.rtf  \r\n");
    const struct {
        qsizetype most;
        QStringList paths;
        bool more;
    } cases[] = {
        {10, {"/home/a/One note.rtf", "/home/a/two.rtf", "/tmp/three.rtf"}, false},
        {3, {"/home/a/One note.rtf", "/home/a/two.rtf", "/tmp/three.rtf"}, false},
        {2, {"/home/a/One note.rtf", "/home/a/two.rtf"}, true},
        {0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.most);
        bool more = !c.more;
        EXPECT_EQ(DroppedFiles::of(data, c.most, &more), c.paths);
        EXPECT_EQ(more, c.more);
    }
    EXPECT_TRUE(DroppedFiles::any(data));
}

// A line names a file only when it is a file's address no longer than any
// path the system opens: a long line of text is passed over unread.
TEST(DroppedFiles, OnlyAFilesAddressOfAPathsLengthNamesAFile)
{
    const QByteArray longest = "file:///" + QByteArray(PATH_MAX - 1, 'a');
    const QByteArray list = "FILE:///tmp/upper.rtf\n" + longest + "\n" + "file:///" + QByteArray(3 * PATH_MAX + 300, 'b')
                            + "\n" + QByteArray(30'000'000, 'w') + "\nfile:///tmp/last.rtf";
    EXPECT_EQ(DroppedFiles::in(list, 10),
              QStringList({"/tmp/upper.rtf", QLatin1Char('/') + QString(PATH_MAX - 1, QLatin1Char('a')), "/tmp/last.rtf"}));
    EXPECT_FALSE(DroppedFiles::anyIn(QByteArray(30'000'000, 'w')));
}

TEST(DroppedFiles, DataWithoutLocalFilesNamesNone)
{
    QMimeData addresses;
    addresses.setUrls({QUrl(QStringLiteral("https://example.org/a.rtf"))});
    QMimeData text;
    text.setText(QStringLiteral("file:///home/a/note.rtf"));
    for (const QMimeData* data : {&addresses, &text}) {
        bool more = true;
        EXPECT_TRUE(DroppedFiles::of(*data, 10, &more).isEmpty());
        EXPECT_FALSE(more);
        EXPECT_FALSE(DroppedFiles::any(*data));
    }
}
