/*
 * Tests the media palette inside the running editor: how it follows an opened project, where its
 * default position lies, and how its sprite dialog takes a paste. Windows are opened through the
 * application's commands or the editor and then looked up by type with existingWindow(). They
 * outlive a single call and share the application's preferences, so the fixture closes the
 * palettes and clears the stored positions after each test.
 */
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/information.h"
#include "editor/card/mainwin.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/controls/ituneslistbox.h"
#include "framework/windows/windowmodule.h"
#include "media/manager/mediamanager.h"
#include "media/sprites/centercanvas.h"
#include "media/sprites/spriteadder.h"
#include "shell/editorwindows.h"
#include "shellfixture.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class MediaPaletteShell : public ShellTest {
protected:
    // A test may end with some of these windows not open, so each is looked up before it is
    // closed.
    ~MediaPaletteShell() override
    {
        if (MediaManager* palette = existingWindow<MediaManager>())
            palette->close();
        if (ToolbarWin* tools = existingWindow<ToolbarWin>())
            tools->close();
        if (Information* information = existingWindow<Information>())
            information->close();
        // Deferred deletions otherwise wait for the event loop; sending them here lets them finish
        // before the next test looks for windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared after the windows are closed, so a position stored while closing would not last
        // either.
        app->preferences().editor.MediaPos.clear();
        app->preferences().editor.PropPos.clear();
    }
};

// Opening a project file brings up the media palette listing its sounds, and
// the tool and picture information palettes; opening another closes the media
// palette and lists the new project's sounds.
TEST_F(MediaPaletteShell, OpeningAProjectShowsThePalette)
{
    // Writes a two-card project with one named sound to a file, so the name in the palette's list
    // tells which project it shows.
    const auto fileWithSound = [&](const QString& name, const char* sound) {
        ProjectPtr project = smallProject(2);
        auto made = std::make_shared<QVSound>();
        made->name = sound;
        made->data = QByteArray::fromHex("00000020667479707174") + QByteArray(22, 'x');
        made->isQuickTimeSound = true;
        project->Sounds.append(made);
        BinaryStream stream;
        ProjectWriter::WriteRaw(stream, *project);
        const FolderItem file(dir.filePath(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the file.
        EXPECT_TRUE(file.writeAll(stream.data()));
        return file;
    };

    ASSERT_TRUE(app->commands().open(fileWithSound(QStringLiteral("a.qvproj"), "Bell")));
    MediaManager* palette = existingWindow<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(app->preferences().editor.mediaopen);
    ASSERT_EQ(palette->ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(palette->ListBox1->topLevelItem(0)->text(0), "Bell");
    ASSERT_NE(existingWindow<ToolbarWin>(), nullptr);
    EXPECT_TRUE(existingWindow<ToolbarWin>()->isVisible());
    ASSERT_NE(existingWindow<Information>(), nullptr);
    EXPECT_TRUE(existingWindow<Information>()->isVisible());
    // The card editor window finds the palette among its own.
    EXPECT_EQ(existingWindow<MainWin>()->palettes().existing(Palettes::Kind::Media), palette);

    // An uncommon place and size, set just before the second project opens; the palette that comes
    // up for it must take them over.
    palette->setGeometry(20, 30, 230, 250);
    ASSERT_TRUE(app->commands().open(fileWithSound(QStringLiteral("b.qvproj"), "Gong")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looked up again, since the old pointer may belong to a palette that has been deleted.
    palette = existingWindow<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->geometry(), QRect(20, 30, 230, 250));
    ASSERT_EQ(palette->ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(palette->ListBox1->topLevelItem(0)->text(0), "Gong");
}

// Reset Window Positions puts the palette below the inspector's place.
TEST_F(MediaPaletteShell, DefaultPositionBelowTheInspector)
{
    app->preferences().editor.PropPos = QStringLiteral("600,40,200,277");
    // A stored palette position that differs from the expected one in place and size, so the test
    // fails if the reset leaves it in use.
    app->preferences().editor.MediaPos = QStringLiteral("10,10,300,300");
    EditorWindows standIn;
    standIn.attach(app->commands(), app->preferences(), {});
    standIn.MediaDefaultPos();
    MediaManager* palette = existingWindow<MediaManager>();
    ASSERT_NE(palette, nullptr);
    // The left edge and top come from PropPos, 600 and 40; the palette goes 302 below that top, at
    // 342, with a size of 210 by 276.
    EXPECT_EQ(palette->geometry(), QRect(600, 40 + 302, 210, 276));
}

// With the inspector open, the palette goes below where it is now.
TEST_F(MediaPaletteShell, DefaultPositionBelowTheOpenInspector)
{
    // Differs from where the inspector is moved below, so a palette placed by the stored position
    // would land at 600 and not under the open window.
    app->preferences().editor.PropPos = QStringLiteral("600,40,200,277");
    MainWin* window = editor.openWith(smallProject(1));
    ASSERT_NE(window, nullptr);
    PropertiesEditor& inspector = window->palettes().showProperties();
    inspector.move(300, 60);
    // Read back instead of taken from the move: move() places the window's frame, while geometry()
    // leaves the frame out, so the two corners can differ.
    const QPoint corner = inspector.geometry().topLeft();
    EditorWindows standIn;
    standIn.attach(app->commands(), app->preferences(), {});
    standIn.MediaDefaultPos();
    MediaManager* palette = existingWindow<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->geometry().topLeft(), corner + QPoint(0, 302));
    // The fixture's destructor does not close the inspector, so the test does.
    inspector.close();
}

} // namespace

// Ctrl+V in the sprite dialog pastes the clipboard's picture, as Edit > Paste
// does there: the command keys act in the dialog.
TEST_F(MediaPaletteShell, CtrlVInTheSpriteDialogPastesThePicture)
{
    MainWin* window = editor.openWith(smallProject(1));
    ASSERT_NE(window, nullptr);
    auto* adder = Window::make<SpriteAdder>();
    adder->setDocument(window->document());
    adder->show();
    adder->activateWindow();
    // The window system may activate the dialog some time after the call, and the key press is
    // meant for the active window.
    ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == adder; }));
    adder->TabPanel1->setCurrentIndex(1);
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(qRgb(200, 0, 0));
    QGuiApplication::clipboard()->setImage(image);
    // The key goes to the tab bar, not to the sprite's canvas, so the picture arrives only if the
    // dialog passes the command on.
    QTest::keyClick(adder->TabPanel1->tabBar(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(adder->TheSprite->getimage(), nullptr);
    // In a picture of 5 by 5 the pixel at 4, 4 is the last corner, so the paste must reach that
    // far.
    EXPECT_EQ(adder->TheSprite->getimage()->Pixel(4, 4), qRgb(200, 0, 0));
    adder->close();
    // The clipboard outlives the test, and a later one could otherwise find this picture on it.
    QGuiApplication::clipboard()->clear();
}
