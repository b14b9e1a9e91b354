/*
 * Tests the media palette through its own widgets, mostly on the Sounds page: what it lists and
 * enables, where it opens, how it resizes, and how dropped files and the sound preview behave.
 * Each test builds a project, opens it through the fixture, then acts on the palette and checks
 * widgets, settings or the project. Closing a palette and importing a drop finish in posted
 * events, so tests run those events before checking the outcome.
 */
#include "editor/card/palettes.h"
#include "editor/testeditorsettings.h"
#include "framework/graphics/editorartwork.h"
#include "media/manager/bevelbutton.h"
#include "media/manager/tabbar.h"
#include "mediafixtures.h"
#include "mediapalettefixture.h"

#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

namespace {

using MediaManagerTest = MediaPaletteTest;

// The palette opens on the Sounds page with the project's sounds listed and
// the first selected; of the sprite buttons only Add and Import work.
TEST_F(MediaManagerTest, OpensOnTheSoundsPageWithTheSoundsListed)
{
    ProjectPtr made = project();
    // 1023 is the last size below one kilobyte and is shown in bytes, while 1572864 is 1.5 * 1024
    // * 1024. The third sound is not a QuickTime sound and must be listed all the same.
    made->Sounds.append(sound("Bell", 1023));
    made->Sounds.append(sound("Thunder", 1572864));
    made->Sounds.append(sound("Old", 2048, false));
    MediaManager* palette = open(made);

    EXPECT_EQ(palette->windowTitle(), "Media");
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(testEditorSettings().mediaopen);
    EXPECT_EQ(palette->page(), 0);
    EXPECT_EQ(palette->Canvas9->Selected, 0);
    EXPECT_EQ(rows(*palette), QStringList({"Bell", "Thunder", "Old"}));
    EXPECT_EQ(palette->ListBox1->topLevelItem(0)->text(1), "1023 B");
    EXPECT_EQ(palette->ListBox1->topLevelItem(1)->text(1), "1.5 MB");
    EXPECT_EQ(palette->ListBox1->currentItem(), palette->ListBox1->topLevelItem(0));
    for (QWidget* button : {palette->BevelButton1, palette->BevelButton2, palette->BevelButton4,
                            palette->BevelButton5, palette->SoundPlay})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(palette->AddSprite->isEnabled());
    EXPECT_TRUE(palette->ImportSpriteButton->isEnabled());
    EXPECT_FALSE(palette->RemoveSprite->isEnabled());
    EXPECT_FALSE(palette->EditSpriteButton->isEnabled());
    EXPECT_FALSE(palette->ExportSpriteBTN->isEnabled());
    // The card editor must find the palette by its kind, which the fixture arranges in open().
    EXPECT_EQ(editor().palettes().existing(Palettes::Kind::Media), palette);
}

// With no sound, nothing can be selected: only the import button works.
TEST_F(MediaManagerTest, EmptyListLeavesOnlyImport)
{
    MediaManager* palette = open(project());
    EXPECT_TRUE(palette->BevelButton1->isEnabled());
    for (QWidget* button : {palette->BevelButton2, palette->BevelButton4, palette->BevelButton5, palette->SoundPlay})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

// The place on opening: the remembered one when usable, else the default
// below the inspector, lower on a small screen.
TEST_F(MediaManagerTest, PlaceOnOpening)
{
    // The inspector is remembered at 100,20, so the default place keeps its left edge and lies 302
    // pixels below its top, at y = 322. On the screen 624 high the palette shrinks to 180, its
    // minimum height. The last two saved places are refused: one is only 20 wide, the other starts
    // at x = 2000 on a screen 1280 wide.
    const struct {
        QString saved;
        int screenHeight;
        QRect expected;
    } cases[] = {
        {QStringLiteral("40,60,250,300"), 1024, QRect(40, 60, 250, 300)},
        {QString(), 1024, QRect(100, 20 + 302, 210, 276)},
        {QString(), 624, QRect(100, 20 + 302, 210, 180)},
        {QStringLiteral("40,60,20,300"), 1024, QRect(100, 20 + 302, 210, 276)},
        {QStringLiteral("2000,60,250,300"), 1024, QRect(100, 20 + 302, 210, 276)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.toStdString() + " on a screen " + std::to_string(c.screenHeight) + " high");
        // The screen and both remembered places have to be set before open(), since they decide
        // the place on opening.
        Platform::overrides().mainScreenSize = QSize(1280, c.screenHeight);
        testEditorSettings().PropPos = QStringLiteral("100,20,200,277");
        testEditorSettings().MediaPos = c.saved;
        MediaManager* palette = open(project());
        EXPECT_EQ(palette->geometry(), c.expected);
        palette->close();
        // Carries out the deletion posted by close(), so the next case gets a new palette and not
        // the closed one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closing remembers the place and clears the open flag; the next palette
// opens there.
TEST_F(MediaManagerTest, CloseRemembersThePlace)
{
    MediaManager* palette = open(project());
    palette->setGeometry(30, 50, 240, 260);
    palette->close();
    EXPECT_FALSE(testEditorSettings().mediaopen);
    EXPECT_EQ(testEditorSettings().MediaPos, "30,50,240,260");
    // The closed palette must be gone before openPalette(), or the geometry checked could be the
    // old window's own and not the remembered one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openPalette()->geometry(), QRect(30, 50, 240, 260));
}

// Resizing keeps the Size column 63 pixels wide and the controls at their edges.
TEST_F(MediaManagerTest, ResizingKeepsTheSizeColumnAndTheEdges)
{
    // The name column takes what the Size column leaves: 190 - 63 = 127 and 280 - 63 = 217.
    EXPECT_EQ(MediaManager::ColumnWidths(190), "127,63");
    EXPECT_EQ(MediaManager::ColumnWidths(280), "217,63");
    MediaManager* palette = open(project());
    // Against the opening size of 210 by 276 this adds 90 to the width and 124 to the height, the
    // amounts in the sums below. The list grows from 190 to 280, the play button moves both ways,
    // the import button only down, and the scroll bar moves right and gets taller.
    palette->resize(300, 400);
    EXPECT_EQ(palette->ListBox1->width(), 280);
    EXPECT_EQ(palette->ListBox1->header()->sectionSize(0), 217);
    EXPECT_EQ(palette->ListBox1->header()->sectionSize(1), 63);
    EXPECT_EQ(palette->Canvas9->width(), 302);
    EXPECT_EQ(palette->SoundPlay->geometry().topLeft(), QPoint(177 + 90, 240 + 124));
    EXPECT_EQ(palette->BevelButton1->geometry().topLeft(), QPoint(10, 240 + 124));
    EXPECT_EQ(palette->ScrollBar1->geometry(), QRect(184 + 90, 28, 16, 202 + 124));
    EXPECT_EQ(palette->minimumSize(), QSize(210, 180));
}

// Pressing the tab bar switches the page; the list selection stays.
TEST_F(MediaManagerTest, TabBarSwitchesThePage)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    made->Sounds.append(sound("Gong", 10));
    MediaManager* palette = open(made);
    select(*palette, 1);
    // x = 170 lies on the Sprites tab and x = 20 on the Sounds tab. The repeated press checks that
    // the tab already open does not toggle back.
    QTest::mousePress(palette->Canvas9, Qt::LeftButton, {}, QPoint(170, 10));
    EXPECT_EQ(palette->page(), 1);
    QTest::mousePress(palette->Canvas9, Qt::LeftButton, {}, QPoint(170, 10));
    EXPECT_EQ(palette->page(), 1);
    QTest::mousePress(palette->Canvas9, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(palette->page(), 0);
    EXPECT_EQ(palette->ListBox1->currentItem(), palette->ListBox1->topLevelItem(1));
}

// A name is taken when it differs from a sprite's only in case. A trailing space makes it another
// name, so the check does not trim.
TEST_F(MediaManagerTest, CheckForSpriteDupeIgnoresCase)
{
    MediaManager* palette = open(project());
    EXPECT_FALSE(palette->CheckForSpriteDupe(QStringLiteral("Hero")));
    auto hero = std::make_shared<QVSprite>();
    hero->Name = "Hero";
    // Appended straight to the project, so the palette has to look at the project's current
    // sprites and not at a list made on opening.
    editor().cardDocument().project()->Sprites.append(hero);
    for (const char* name : {"Hero", "hero", "HERO"})
        EXPECT_TRUE(palette->CheckForSpriteDupe(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(palette->CheckForSpriteDupe(QStringLiteral("Hero ")));
}

// Files dropped on the Sounds page are imported in the order of the drag;
// a dragged item without a file imports nothing.
TEST_F(MediaManagerTest, DroppedFilesImportInOrder)
{
    QList<QUrl> urls;
    // The names are in reverse alphabetical order, so a sorted import would fail the check of the
    // rows.
    for (const char* name : {"Zeta.wav", "Alpha.aiff"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        // With -n sox reads no input file and synthesises a tenth of a second of sine itself. The
        // assertion ends the test if sox is missing.
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), path,
                                        QStringLiteral("synth"), QStringLiteral("0.1"), QStringLiteral("sine"),
                                        QStringLiteral("440")}));
        urls << QUrl::fromLocalFile(path);
    }
    // A web address has no local file, so only two sounds may be added.
    urls << QUrl(QStringLiteral("https://example.org/sound.wav"));
    MediaManager* palette = open(project());
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(palette, &enter);
    ASSERT_TRUE(enter.isAccepted());
    // The drag offers both copy and move. The answer must be copy, because after a move the source
    // may delete its files.
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(palette, &drop);
    // Imported after the drop, which is answered as a copy.
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(rows(*palette), QStringList());
    // The import waits for the event loop, so the rows are empty until this call and filled after
    // it.
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(*palette), QStringList({"Zeta.wav", "Alpha.aiff"}));
    EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 2);
    EXPECT_TRUE(document.changed());
}

// A drop that can import nothing is not accepted, so the dragging program
// keeps its files, and is told in one message; a list naming more files
// than a drop imports is refused before any is looked at.
TEST_F(MediaManagerTest, ADropThatImportsNothingIsNotAcceptedAndTold)
{
    QByteArray many;
    // The loop includes MostDropped itself and so names one file more than a drop may import. None
    // of them exists, yet the message must be about the number.
    for (int i = 0; i <= MediaManager::MostDropped; ++i)
        many += "file://" + folder.filePath(QStringLiteral("gone%1.wav").arg(i)).toUtf8() + "\n";
    const struct {
        const char* name;
        QByteArray list;
        const char* told;
    } cases[] = {
        {"files that are gone", "file://" + folder.filePath(QStringLiteral("gone.wav")).toUtf8() + "\n",
         "The file \u201Cgone.wav\u201D could not be imported."},
        {"more files than a drop imports", many, "The files could not be imported.\n\nA drop imports at most 50000 "
                                                 "files at once; this one names more."},
    };
    MediaManager* palette = open(project());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the case before, so that the count of one below is this case's
        // own.
        ScriptedDialogs::instance().reset();
        QMimeData data;
        // Set as raw text in the URI list format, one address to a line, as another program would
        // supply it.
        data.setData(QStringLiteral("text/uri-list"), c.list);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(palette, &enter);
        // Entering is accepted even for these lists; the refusal comes only with the drop.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(palette, &drop);
        EXPECT_FALSE(drop.isAccepted());
        QCoreApplication::processEvents();
        ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 1);
        // Compares just the start, as the message for a missing file goes on to give the reason.
        EXPECT_TRUE(ScriptedDialogs::instance().texts().value(0).startsWith(QString::fromUtf8(c.told)))
            << ScriptedDialogs::instance().texts().value(0).toStdString();
        EXPECT_EQ(rows(*palette), QStringList());
    }
}

// Stopped by name, as a slot, the preview ends and the play button comes back.
TEST_F(MediaManagerTest, PreviewStopsWhenStoppedByName)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 100));
    MediaManager* palette = open(made);
    // Plays Bell, which is selected because the palette opens with the first sound selected.
    palette->PlaySelectedSound(true);
    ASSERT_EQ(palette->SoundPlay->Icon(), EditorArtwork::pause());
    // The call goes through the meta-object by name, so it returns false if StopPlayingSound is no
    // longer a slot or otherwise invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(editor().palettes().existing(Palettes::Kind::Media), "StopPlayingSound"));
    EXPECT_FALSE(palette->currentlyPlaying->IsPlaying());
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::playicon());
    // The newest silent player must have received the stop as its last call, so the sound itself
    // ended and not just the button's icon.
    EXPECT_EQ(SilentSoundPlayer::instances().back()->calls().back(), "stop");
}

} // namespace
