#include "editor/editorfixture.h"
#include "editor/testeditorsettings.h"

#include "editor/palettes/toolbarwin.h"
#include "framework/files/folderitem.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/windowmodule.h"
#include "model/project/projectdocument.h"
#include "shell/projectcommands.h"
#include "support/eventually.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// The author's road on a real X server: paint with the mouse on the card
// canvas, undo a slip, save, open the file again.
class AuthorRoadTest : public EditorTest {
protected:
    ~AuthorRoadTest() override
    {
        delete tools;
        testEditorSettings().toolsopen = false;
        testEditorSettings().ToolbarPos.clear();
        dialogs().reset();
    }
    void drag(QPoint from, QPoint to)
    {
        QWidget* canvas = window->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }
    void chooseTool(int index) { QTest::mouseClick(tools->PaintTool[size_t(index)], Qt::LeftButton); }
    static int black(const QImage& image, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == 0;
        return n;
    }

    MainWin* window = nullptr;
    QPointer<ToolbarWin> tools;
    ProjectDocument document;
    ProjectCommands commands{document, testEditorSettings()};
};
}

TEST_F(AuthorRoadTest, ARectangleAndALineDrawnWithTheMouseSurviveUndoSaveAndOpen)
{
    window = commands.replaceWindow();
    window->setProject(cardProject(1));
    window->PrepSize();
    window->GoToCard(1);
    tools = &window->palettes().showTools();
    window->show();
    tools->show();
    ASSERT_TRUE(exposed(window));
    ASSERT_TRUE(exposed(tools));

    chooseTool(8);
    ASSERT_EQ(window->toolState().tool(), QStringLiteral("graphics-box"));
    drag({20, 30}, {120, 90});
    chooseTool(3);
    drag({30, 150}, {200, 150});
    chooseTool(13);
    drag({150, 200}, {250, 280}); // a slip
    ASSERT_TRUE(MenuHandlers::dispatch(QStringLiteral("EditUndo")));
    ASSERT_TRUE(window->GetAltered());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Road.qvproj"));
    dialogs().answerFile(FolderItem(path));
    ASSERT_TRUE(commands.save());
    // Opening the file closes this window; leave the file's own to the fixture.
    window = nullptr;
    ASSERT_TRUE(commands.open(FolderItem(path)));
    window = commands.window();
    ASSERT_NE(window, nullptr);
    const PicturePtr picture = window->CurrentCard()->Picture;
    ASSERT_NE(picture, nullptr);
    const QImage& pixels = picture->image();

    // The rectangle's one-pixel frame: 100 x 60 from (20, 30).
    EXPECT_EQ(black(pixels, QRect(20, 30, 100, 60)), 2 * 100 + 2 * 58);
    EXPECT_EQ(black(pixels, QRect(21, 31, 98, 58)), 0);
    // The line: row 150 from x 30 to 200, one pixel high.
    EXPECT_EQ(black(pixels, QRect(30, 150, 171, 1)), 171);
    EXPECT_EQ(black(pixels, QRect(0, 149, pixels.width(), 1)) + black(pixels, QRect(0, 151, pixels.width(), 1)), 0);
    // Nothing of the undone oval, nothing elsewhere.
    EXPECT_EQ(black(pixels, QRect(150, 200, 100, 80)), 0);
    EXPECT_EQ(black(pixels, pixels.rect()), 2 * 100 + 2 * 58 + 171);

    // What the screen shows of the reopened card.
    window->show();
    ASSERT_TRUE(exposed(window));
    const QImage shown = window->canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.pixel(20, 30) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shown.pixel(100, 150) & 0xFFFFFFu, 0u);
}
