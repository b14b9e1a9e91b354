#include "editor/information.h"
#include "editor/toolbarwin.h"
#include "framework/ituneslistbox.h"
#include "framework/windowmodule.h"
#include "media/mediamanager.h"
#include "model/generalmethods.h"
#include "shell/editorprojectwindow.h"
#include "shell/editorwindows.h"
#include "shellfixture.h"

namespace {

class MediaPaletteShell : public ShellTest {
protected:
    ~MediaPaletteShell() override
    {
        if (MediaManager* palette = Window::existing<MediaManager>())
            palette->close();
        if (ToolbarWin* tools = ToolbarWin::existing())
            tools->close();
        if (Information* information = Information::existing())
            information->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowModule::MediaPos.clear();
        WindowModule::PropPos.clear();
    }
};

// Opening a project file brings up the media palette listing its sounds, and
// the tool and picture information palettes; opening another closes the media
// palette and lists the new project's sounds.
TEST_F(MediaPaletteShell, OpeningAProjectShowsThePalette)
{
    EditorProjectWindow projectWindow;
    ProjectWindow::install(&projectWindow);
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
        EXPECT_TRUE(file.writeAll(stream.data()));
        return file;
    };

    ASSERT_TRUE(GeneralMethods::open(fileWithSound(QStringLiteral("a.qvproj"), "Bell")));
    MediaManager* palette = Window::existing<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(WindowModule::mediaopen);
    ASSERT_EQ(palette->ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(palette->ListBox1->topLevelItem(0)->text(0), "Bell");
    ASSERT_NE(ToolbarWin::existing(), nullptr);
    EXPECT_TRUE(ToolbarWin::existing()->isVisible());
    ASSERT_NE(Information::existing(), nullptr);
    EXPECT_TRUE(Information::existing()->isVisible());

    palette->setGeometry(20, 30, 230, 250);
    ASSERT_TRUE(GeneralMethods::open(fileWithSound(QStringLiteral("b.qvproj"), "Gong")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    palette = Window::existing<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->geometry(), QRect(20, 30, 230, 250));
    ASSERT_EQ(palette->ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(palette->ListBox1->topLevelItem(0)->text(0), "Gong");
    ProjectWindow::install(nullptr);
}

// Reset Window Positions puts the palette below the inspector's place.
TEST_F(MediaPaletteShell, DefaultPositionBelowTheInspector)
{
    WindowModule::PropPos = QStringLiteral("600,40,200,277");
    WindowModule::MediaPos = QStringLiteral("10,10,300,300");
    EditorWindows standIn;
    standIn.MediaDefaultPos();
    MediaManager* palette = Window::existing<MediaManager>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->geometry(), QRect(600, 40 + 302, 210, 276));
}

} // namespace
