/*
 * Checks the editor's pictures and cursors: that repeated requests return the same object, that
 * white in GIF pictures is see-through, and that hot spots lie inside their cursors. The last test
 * uses an ArtworkLibrary on a temporary folder, where a file can be absent first and appear later.
 */
#include "framework/graphics/editorartwork.h"

#include "framework/graphics/picture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(EditorArtwork, EveryPictureIsReadOnceAndHandedOutAsTheSameObject)
{
    for (const EditorArtwork::Entry& entry : EditorArtwork::pictures) {
        const PicturePtr first = entry.accessor();
        ASSERT_NE(first, nullptr) << entry.name;
        // This compares the pointers, not the pixels: a second copy of the same picture would
        // fail.
        EXPECT_EQ(entry.accessor(), first) << entry.name;
        // GIF pictures draw no white; PNG pictures are as read.
        const bool gif = QString::fromLatin1(entry.fileName).endsWith(QLatin1String(".gif"));
        EXPECT_EQ(first->Transparent, gif ? 1 : 0) << entry.name;
    }
}

TEST(EditorArtwork, WhiteOfAGifIsSeeThroughAndItsDrawingIsNot)
{
    const PicturePtr pause = EditorArtwork::pause();
    ASSERT_NE(pause, nullptr);
    const QImage drawn = pause->composited();
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < pause->Height(); ++y) {
        for (int x = 0; x < pause->Width(); ++x) {
            // The mask drops the alpha byte, so opaque white 0xFFFFFFFF counts as white too.
            const bool white = (pause->Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            EXPECT_EQ(qAlpha(drawn.pixel(x, y)), white ? 0 : 255) << x << "," << y;
            (white ? clear : solid)++;
        }
    }
    // Both kinds of pixel must occur, or the loop would also pass on an empty or single-coloured
    // picture.
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
    // The note's canvas is 11 by 12.
    EXPECT_EQ(EditorArtwork::bug()->image().size(), QSize(11, 12));
}

TEST(EditorArtwork, CursorsAreKeptAndPointInsideTheirPicture)
{
    for (MouseCursorPtr (*accessor)() :
         {&EditorArtwork::crosshaircircled, &EditorArtwork::erasercursor, &EditorArtwork::eyedroppercursor,
          &EditorArtwork::floodcursor, &EditorArtwork::pencilcursor, &EditorArtwork::brushcursor}) {
        const MouseCursorPtr cursor = accessor();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(accessor(), cursor);
        // A frame from (0, 0) ends at width - 1 and height - 1, so a hot spot equal to the width
        // is already outside.
        const QRect frame(QPoint(0, 0), cursor->pixmap().size());
        EXPECT_TRUE(frame.contains(cursor->hotSpot()));
    }
}

TEST(ArtworkLibrary, AMissingFileGivesNothingUntilItIsThere)
{
    // The copy below comes from the editor's own resources.
    ASSERT_NE(EditorArtwork::pause(), nullptr);
    QTemporaryDir folder;
    ArtworkLibrary library(folder.path());
    EXPECT_EQ(library.picture(QStringLiteral("pause.gif")), nullptr);
    // Asked twice, so that a first miss is followed by another lookup before the file arrives; the
    // later read shows that misses are not kept.
    EXPECT_EQ(library.picture(QStringLiteral("pause.gif")), nullptr);
    EXPECT_EQ(library.cursor(171), nullptr);

    ASSERT_TRUE(QFile::copy(QStringLiteral(":/artwork/pause.gif"), QDir(folder.path()).filePath(QStringLiteral("pause.gif"))));
    const PicturePtr read = library.picture(QStringLiteral("pause.gif"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Transparent, 1);
    // A caller's change stays on the kept picture.
    read->setPixel(0, 0, qRgb(1, 2, 3));
    // The pixel set through the first pointer shows in a fresh request, so callers share one
    // picture and see each other's changes.
    EXPECT_EQ(library.picture(QStringLiteral("pause.gif"))->Pixel(0, 0), qRgb(1, 2, 3));
}
