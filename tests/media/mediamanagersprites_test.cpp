/*
 * Tests the Sprites page of the media palette, with its grid, scroll bar, buttons and file drops.
 * The helper spritesPage() fills the project, opens the palette and switches the page, and tests
 * then send mouse or drag events to the real widgets. Results are read from the grid, the buttons
 * and the project in the main window. Dropped files become sprites only when posted events are
 * processed, so those tests run them before counting.
 */
#include "media/manager/bevelbutton.h"
#include "editor/testeditorsettings.h"
#include "media/manager/mediamanager.h"
#include "media/sprites/spriteadder.h"
#include "media/sprites/spritebrowser.h"
#include "media/manager/tabbar.h"
#include "spriteproject.h"
#include "support/openwindow.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The media palette on its Sprites page, over a project with sprites.
class MediaSpritesTest : public SpriteProjectTest {
protected:
    // Fills the project before the palette opens and changes page as a user would, by clicking 10
    // pixels from the right end of the tab bar. The returned palette is not the caller's to
    // delete.
    MediaManager* spritesPage(int sprites)
    {
        withSpriteCount(sprites);
        MediaManager* palette = palette_.open(document, testEditorSettings(), std::function<QRect()>());
        QTest::mouseClick(palette->Canvas9, Qt::LeftButton, {}, QPoint(palette->Canvas9->width() - 10, 10));
        EXPECT_EQ(palette->page(), 1);
        return palette;
    }
    // Remove, Edit and Export all need a selected sprite and must agree. Returns their common
    // state and records a failure if one differs.
    static bool selectionButtons(const MediaManager& palette)
    {
        const bool enabled = palette.RemoveSprite->isEnabled();
        EXPECT_EQ(palette.EditSpriteButton->isEnabled(), enabled);
        EXPECT_EQ(palette.ExportSpriteBTN->isEnabled(), enabled);
        return enabled;
    }
};

TEST_F(MediaSpritesTest, TheGridSelectsAndScrollsWithThePalettesControls)
{
    MediaManager* palette = spritesPage(7);
    SpriteBrowser* grid = palette->Canvas1;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->myBar, palette->ScrollBar1);
    EXPECT_EQ(grid->selected, -1);
    // The numbers fit a grid two across with two rows in view: 7 sprites need 4 rows, which leaves
    // 2 to scroll.
    EXPECT_EQ(palette->ScrollBar1->maximum(), 2);
    EXPECT_FALSE(selectionButtons(*palette));

    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(grid->selected, 0);
    EXPECT_TRUE(selectionButtons(*palette));
    // Moving the palette's scroll bar must move the grid's top row with it.
    palette->ScrollBar1->setValue(2);
    EXPECT_EQ(grid->toprow, 2);
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(120, 120)); // past the last sprite
    // Pressing an empty place clears the selection, and the three buttons must follow.
    EXPECT_EQ(grid->selected, -1);
    EXPECT_FALSE(selectionButtons(*palette));
}

// Removes the second of two sprites and then the one left. The selection falls back from 1 to 0
// and then to -1, and the buttons stay enabled until no sprite remains.
TEST_F(MediaSpritesTest, RemovingTheLastSpritesKeepsTheButtonsTrue)
{
    MediaManager* palette = spritesPage(2);
    QTest::mousePress(palette->Canvas1, Qt::LeftButton, {}, QPoint(120, 20));
    ASSERT_EQ(palette->Canvas1->selected, 1);
    palette->RemoveSprite->click();
    EXPECT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites.count(), 1);
    EXPECT_EQ(palette->Canvas1->selected, 0);
    EXPECT_TRUE(selectionButtons(*palette));
    palette->RemoveSprite->click();
    EXPECT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites.count(), 0);
    EXPECT_EQ(palette->Canvas1->selected, -1);
    EXPECT_FALSE(selectionButtons(*palette));
    EXPECT_TRUE(document.changed());
}

TEST_F(MediaSpritesTest, ADoubleClickEditsTheSprite)
{
    MediaManager* palette = spritesPage(1);
    QString title;
    // Set up before the presses because the dialog runs its own event loop inside the second
    // press, which returns only once the dialog is closed. The timer fires in that loop, notes the
    // title and closes the dialog. If no dialog appears, the title stays empty and the check below
    // fails.
    QTimer::singleShot(0, [&title] {
        if (SpriteAdder* dialog = existingWindow<SpriteAdder>()) {
            title = dialog->windowTitle();
            dialog->PushButton6->click();
        }
    });
    // Two ordinary presses one millisecond apart, not a double-click event, so the grid has to
    // recognise the pair from their timestamps.
    for (const ulong timestamp : {5000, 5001}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), palette->Canvas1->mapToGlobal(QPointF(20, 20)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(timestamp);
        QCoreApplication::sendEvent(palette->Canvas1, &press);
    }
    EXPECT_EQ(title, QStringLiteral("Edit Sprite"));
    // The dialog must also be deleted by now, not just hidden.
    EXPECT_EQ(existingWindow<SpriteAdder>(), nullptr);
}

TEST_F(MediaSpritesTest, FilesDroppedOnTheSpritesPageBecomeSprites)
{
    MediaManager* palette = spritesPage(0);
    QList<QUrl> urls;
    for (const char* name : {"Red.png", "Blue.png"}) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(qRgb(200, 0, 0));
        ASSERT_TRUE(image.save(path(QString::fromLatin1(name)), "PNG"));
        urls << QUrl::fromLocalFile(path(QString::fromLatin1(name)));
    }
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &enter);
    // Sends the whole sequence of a drag: enter, move and drop.
    QDragMoveEvent move(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &move);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &drop);
    QCoreApplication::processEvents();
    // If the count is wrong, the failure shows the texts of the dialogs, which may tell why an
    // import was refused. The assertion also protects the lookups by index below.
    ASSERT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites.count(), 2)
        << dialogs().texts().join(QLatin1Char('|')).toStdString();
    // The project counts sprites from 1, while the grid's selected index starts at 0. Each name is
    // the file's without its extension.
    EXPECT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites[1]->Name, QByteArray("Red"));
    EXPECT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites[2]->Name, QByteArray("Blue"));
    // The grid must be able to draw the new sprite, not only the project hold it.
    EXPECT_FALSE(palette->Canvas1->thumbnail(existingWindow<MainWin>()->cardDocument().project()->Sprites[2]).isNull());
}

// Files dropped that cannot be imported are told in one message, after the
// drop: how many, and why in the words of each reason's first file. A file
// that is gone is no file dialog; the others are imported.
TEST_F(MediaSpritesTest, FilesDroppedThatCannotBeImportedAreToldOnce)
{
    MediaManager* palette = spritesPage(0);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgb(200, 0, 0));
    ASSERT_TRUE(image.save(path(QStringLiteral("Red.png")), "PNG"));
    // Five files in all: one good picture, three text files and one that does not exist, so four
    // fail for two different reasons.
    QList<QUrl> urls{QUrl::fromLocalFile(path(QStringLiteral("Red.png")))};
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        QFile notes(path(QString::fromLatin1(name)));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("notes");
        urls << QUrl::fromLocalFile(notes.fileName());
    }
    urls << QUrl::fromLocalFile(path(QStringLiteral("gone.png")));
    QMimeData data;
    data.setUrls(urls);
    // Forgets earlier dialogs, so the comparison with a single message below covers this drop
    // alone.
    dialogs().reset();
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &drop);
    // One usable file is enough for the drop to be accepted, and no dialog may appear while the
    // drop is still being handled.
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(dialogs().shown().empty());
    QCoreApplication::processEvents();
    // Failures are grouped by reason: the first text file gives the full wording and the other two
    // are only named after it. The missing file has another reason and gets its own paragraph.
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral(
                  "4 of the 5 files could not be imported.\n\n"
                  "\"one.txt\" is not a picture or Viririv Sprite file. Likewise \u201Ctwo.txt\u201D, "
                  "\u201Cthree.txt\u201D.\n\n"
                  "The file \u201Cgone.png\u201D could not be imported. It is no longer there.")});
    ASSERT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites.count(), 1);
    EXPECT_EQ(existingWindow<MainWin>()->cardDocument().project()->Sprites[1]->Name, QByteArray("Red"));
}

} // namespace
