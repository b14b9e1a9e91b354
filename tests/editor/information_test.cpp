/*
 * Drives the picture information palette through a real editor window and checks where it opens,
 * what its value fields show, and how closing and pointer moves affect it. A project has to be
 * open first, because the palette is created through that window's palettes; mouse events sent to
 * the canvas and changes of the card picture then feed its fields. The tests share two global
 * settings with the palette: InfoPos, which holds its stored place, and infoopen, which tells
 * whether it is open. The fixture clears them so that one test's palette cannot decide where the
 * next one stands.
 */
#include "editormenu.h"
#include "editor/testeditorsettings.h"

#include "framework/windows/windowmodule.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {
// A two-card project (card 1 with a 120 x 90 picture) and the picture
// information palette opened through its single instance.
class InformationTest : public EditorMenuTest {
protected:
    InformationTest() { testEditorSettings().InfoPos.clear(); }
    ~InformationTest() override
    {
        // The QPointer is null if the palette was already destroyed, and deleting null does
        // nothing, so tests may close or delete the palette themselves.
        delete information;
        testEditorSettings().infoopen = false;
        testEditorSettings().InfoPos.clear();
    }
    void start(int windowSize = 1)
    {
        ProjectPtr project = cardProject(2, windowSize);
        project->Cards[1]->Picture = Picture::create(120, 90);
        window = open(project);
        information = &window->palettes().showInformation();
        // Draws again now that the palette exists; afterwards its size fields are expected to read
        // 120 and 90.
        window->DrawPicture();
    }
    void moveOver(int x, int y)
    {
        // The position is not clipped to the canvas, so a test can also send a point outside it.
        // sendEvent delivers at once, so the fields can be read on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), window->canvas()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &move);
    }

    MainWin* window = nullptr;
    QPointer<Information> information;
};
}

TEST_F(InformationTest, OpensTitledPictureWithItsFieldsAtTheRightEdgeOfATallScreen)
{
    window = open(cardProject(1));
    information = &window->palettes().showInformation();
    EXPECT_EQ(information->windowTitle(), QStringLiteral("Picture"));
    EXPECT_EQ(information->size(), QSize(210, 55));
    // The default place is 6 pixels in from the right edge of a 1280 pixel wide screen: 1280 - 210
    // - 6 = 1064.
    EXPECT_EQ(information->geometry().topLeft(), QPoint(1280 - 210 - 6, 45));
    EXPECT_TRUE(testEditorSettings().infoopen);
    const QStringList labels{information->PlainText[0]->text(), information->PlainText[1]->text(),
                             information->PlainText[2]->text(), information->PlainText[3]->text()};
    EXPECT_EQ(labels, (QStringList{"Mouse X:", "Mouse Y:", "Width:", "Height:"}));
    EXPECT_EQ(information->MX->text(), QStringLiteral("n/a"));
    EXPECT_EQ(information->MY->text(), QStringLiteral("n/a"));
    EXPECT_EQ(information->PW->text(), QStringLiteral("0"));
    EXPECT_EQ(information->PH->text(), QStringLiteral("0"));
    information->close();
    EXPECT_FALSE(testEditorSettings().infoopen);
    // InfoPos was empty when the test began, so a value here shows that closing stored the place.
    EXPECT_FALSE(testEditorSettings().InfoPos.isEmpty());
}

TEST_F(InformationTest, OnASmallScreenItStandsBelowTheEditorWindow)
{
    // Set before the window opens, so that both the window and the palette are placed for the
    // small screen.
    Platform::overrides().mainScreenSize = QSize(800, 600);
    start();
    information->DefaultPos();
    const QRect editor = window->geometry();
    EXPECT_EQ(information->geometry().topLeft(), QPoint(6, editor.y() + editor.height() + 24));
}

TEST_F(InformationTest, AStoredPlaceUnder32PixelsIsIgnored)
{
    testEditorSettings().InfoPos = QStringLiteral("300,200,20,55");
    window = open(cardProject(1));
    information = &window->palettes().showInformation();
    EXPECT_EQ(information->geometry().topLeft(), QPoint(1280 - 210 - 6, 45));
    // Deleting the palette makes the next showInformation build a new one, which reads the InfoPos
    // set below. The first text has 20 as its third number, under the limit of 32, and is passed
    // over; 210 is accepted.
    delete information;
    testEditorSettings().InfoPos = QStringLiteral("300,200,210,55");
    information = &window->palettes().showInformation();
    EXPECT_EQ(information->geometry().topLeft(), QPoint(300, 200));
}

TEST_F(InformationTest, TheMouseFieldsFollowThePointerAndTheSizeFieldsThePicture)
{
    start();
    EXPECT_EQ(information->PW->text(), QStringLiteral("120"));
    EXPECT_EQ(information->PH->text(), QStringLiteral("90"));
    moveOver(7, 3);
    EXPECT_EQ(information->MX->text(), QStringLiteral("7"));
    EXPECT_EQ(information->MY->text(), QStringLiteral("3"));
    // Three pixels past the right edge. The y of 3 is still within range, yet both fields fall
    // back to n/a together.
    moveOver(window->canvas()->width() + 3, 3);
    EXPECT_EQ(information->MX->text(), QStringLiteral("n/a"));
    EXPECT_EQ(information->MY->text(), QStringLiteral("n/a"));

    // A stroke gives the card a canvas-size picture.
    ToolbarWin* tools = &window->palettes().showTools();
    window->toolState().setTool(QStringLiteral("graphics-line"));
    ASSERT_TRUE(window->Canvas1_MouseDown(10, 10));
    window->Canvas1_MouseDrag(20, 20);
    window->Canvas1_MouseUp(20, 20);
    EXPECT_EQ(information->PW->text(), QString::number(window->canvas()->width()));
    EXPECT_EQ(information->PH->text(), QString::number(window->canvas()->height()));
    // Card 2 was given no picture, so both sizes return to 0.
    window->GoToCard(2);
    EXPECT_EQ(information->PW->text(), QStringLiteral("0"));
    EXPECT_EQ(information->PH->text(), QStringLiteral("0"));
    // The fixture's destructor looks after the information palette alone, so the toolbar and its
    // flag are put back here.
    delete tools;
    testEditorSettings().toolsopen = false;
}

TEST_F(InformationTest, APointerMovementOverTheCanvasBringsAClosedPaletteBack)
{
    start();
    information->close();
    // No event loop runs in the test, so a deletion that close has posted must be carried out by
    // hand before the palette counts as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->palettes().information(), nullptr);
    EXPECT_FALSE(testEditorSettings().infoopen);

    moveOver(7, 3);
    // The QPointer became null with the old palette, so the new one has to be fetched.
    information = window->palettes().information();
    ASSERT_NE(information, nullptr);
    EXPECT_TRUE(information->isVisible());
    EXPECT_TRUE(testEditorSettings().infoopen);
    EXPECT_EQ(information->MX->text(), QStringLiteral("7"));
    EXPECT_EQ(information->MY->text(), QStringLiteral("3"));
}
