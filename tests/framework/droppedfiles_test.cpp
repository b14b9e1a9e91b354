#include "framework/files/droppedfiles.h"

#include <QMimeData>
#include <QUrl>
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
