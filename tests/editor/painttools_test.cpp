/*
 * Plays mouse strokes on the canvas of a card editor window and checks the resulting card picture
 * pixel by pixel, along with its undo picture and change mark. The fixture's start opens a project
 * and gives its window a new tool palette; stroke then sets the tool and sends the press, drag
 * steps and release straight to the window's canvas handlers. Pen width and modifier keys must be
 * set before the stroke that uses them. The modifier override, the editor settings and the
 * recorded dialogs live outside the fixture, so its destructor puts them back. Only the last test
 * goes through real Qt mouse events.
 */
#include "editormenu.h"
#include "editor/testeditorsettings.h"

#include "framework/windows/windowmodule.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {
// One card of the default window size with a white picture of the canvas's
// size (267 x 291), and the tool palette; the pen is black and one pixel wide.
class PaintToolsTest : public EditorMenuTest {
protected:
    PaintToolsTest()
    {
        // Pins the modifiers, so that Option and Control count as held only where a test says so.
        Platform::overrides().keyboardModifiers = Qt::NoModifier;
        start(blankCard());
    }
    ~PaintToolsTest() override
    {
        // The palette goes before the settings are put back, so anything its destruction might
        // write to them is cleared as well.
        delete tools;
        Platform::overrides().keyboardModifiers.reset();
        testEditorSettings().toolsopen = false;
        testEditorSettings().ToolbarPos.clear();
        dialogs().reset();
    }

    // Cards are counted from 1, so the only card of the project is Cards[1]. Giving it a picture
    // up front lets a test count pixels before any stroke has made one.
    static ProjectPtr blankCard()
    {
        ProjectPtr project = cardProject(1);
        project->Cards[1]->Picture = Picture::create(267, 291);
        return project;
    }
    // Opens the project (which closes the palettes) and a new tool palette.
    void start(ProjectPtr project)
    {
        // The order matters: opening closes the palettes already there, so the new one can only be
        // made afterwards, from the window that open returns. The dialogs are cleared last, so
        // that a test sees just the messages its own steps cause.
        window = open(std::move(project));
        tools = new ToolbarWin(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(tools);
        dialogs().reset();
    }

    PicturePtr picture() const { return window->CurrentCard()->Picture; }
    // A stroke with the tool through the given points: press at the first,
    // a drag step at each of the others, release at the last.
    void stroke(const char* tool, std::initializer_list<QPoint> points)
    {
        window->toolState().setTool(QString::fromLatin1(tool));
        const QPoint first = *points.begin();
        // A refused press ends the gesture here. Tests of what follows a refusal must therefore
        // call the three handlers themselves.
        if (!window->Canvas1_MouseDown(first.x(), first.y()))
            return;
        // With a single point the loop is skipped and the release falls on the press point, which
        // makes a click without a drag.
        QPoint last = first;
        for (auto it = points.begin() + 1; it != points.end(); ++it) {
            window->Canvas1_MouseDrag(it->x(), it->y());
            last = *it;
        }
        window->Canvas1_MouseUp(last.x(), last.y());
    }
    // The pixels of that colour in the picture, and their bounding box.
    static int count(const Picture& picture, QRgb colour, QRect* box = nullptr)
    {
        // The comparison masks off the alpha byte, so only red, green and blue count. The box
        // starts as a null rectangle, which a union ignores; if nothing matches, it stays null and
        // the count is 0.
        int n = 0;
        QRect bounds;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if ((picture.Pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
                    ++n;
                    bounds |= QRect(x, y, 1, 1);
                }
        if (box)
            *box = bounds;
        return n;
    }
    // True when every pixel is pure black or pure white: nothing was smoothed.
    static bool aliased(const Picture& picture)
    {
        return count(picture, qRgb(0, 0, 0)) + count(picture, qRgb(255, 255, 255)) ==
               picture.Width() * picture.Height();
    }

    MainWin* window = nullptr;
    // A QPointer turns null when the palette is destroyed elsewhere, for instance by the opening
    // of another project, and the delete in the destructor then does nothing.
    QPointer<ToolbarWin> tools;
};

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);
}

TEST_F(PaintToolsTest, StrokesAndShapesArePixelExact)
{
    // A line includes its end point: from x = 10 to 20 it has 11 pixels. A pen of 3 hangs right
    // and down from the path, so 11 rows become 13, and 13 * 3 = 39. Boxes leave out the far edge:
    // (10, 10) to (20, 16) is 10 x 6 = 60 filled, 60 - 8 * 4 = 28 framed by one pixel and 60 - 6 *
    // 2 = 48 framed by two. Dragging backwards gives the same box.
    const struct {
        const char* tool;
        int thickness;
        QPoint from, to;
        int blackPixels;
        QRect box;
    } cases[] = {
        {"graphics-line", 1, {10, 10}, {20, 15}, 11, {10, 10, 11, 6}},
        {"graphics-line", 3, {10, 10}, {10, 20}, 39, {10, 10, 3, 13}},
        {"graphics-box", 1, {10, 10}, {20, 16}, 28, {10, 10, 10, 6}},
        {"graphics-box", 2, {10, 10}, {20, 16}, 48, {10, 10, 10, 6}},
        {"graphics-boxf", 1, {10, 10}, {20, 16}, 60, {10, 10, 10, 6}},
        {"graphics-boxf", 1, {20, 16}, {10, 10}, 60, {10, 10, 10, 6}},
        {"graphics-cirf", 1, {10, 10}, {30, 20}, -1, {10, 10, 20, 10}},
        {"graphics-cir", 1, {10, 10}, {30, 20}, -1, {10, 10, 20, 10}},
        {"graphics-rboxf", 1, {10, 10}, {50, 40}, -1, {10, 10, 40, 30}},
        {"graphics-rbox", 1, {10, 10}, {50, 40}, -1, {10, 10, 40, 30}},
    };
    for (const auto& c : cases) {
        start(blankCard());
        window->toolState().setPenWidth(c.thickness);
        stroke(c.tool, {c.from, c.to});
        QRect box;
        const int n = count(*picture(), black, &box);
        // A count of -1 marks the curved shapes, for which only the bounding box and the lack of
        // smoothing are checked.
        if (c.blackPixels >= 0) {
            EXPECT_EQ(n, c.blackPixels) << c.tool << " " << c.thickness;
        }
        EXPECT_EQ(box, c.box) << c.tool;
        EXPECT_TRUE(aliased(*picture())) << c.tool;
    }
}

TEST_F(PaintToolsTest, FramedShapesAreHollowAndFilledOnesSolid)
{
    // All shapes span (10, 10) to (50, 40), so (30, 25) is the centre. The pixel at (10, 10) is
    // black for plain boxes only, since ovals and rounded boxes leave their corners free.
    const struct {
        const char* tool;
        QRgb centre, corner;
    } cases[] = {
        {"graphics-cir", white, white},  {"graphics-cirf", black, white}, {"graphics-rbox", white, white},
        {"graphics-rboxf", black, white}, {"graphics-box", white, black}, {"graphics-boxf", black, black},
    };
    for (const auto& c : cases) {
        start(cardProject(1));
        stroke(c.tool, {{10, 10}, {50, 40}});
        EXPECT_EQ(picture()->Pixel(30, 25) & 0xFFFFFFu, c.centre & 0xFFFFFFu) << c.tool;
        EXPECT_EQ(picture()->Pixel(10, 10) & 0xFFFFFFu, c.corner & 0xFFFFFFu) << c.tool;
        // The middle of the top edge belongs to every shape.
        EXPECT_EQ(picture()->Pixel(30, 10) & 0xFFFFFFu, black & 0xFFFFFFu) << c.tool;
    }
}

TEST_F(PaintToolsTest, OptionMakesWidthAndHeightTheSmallerSignedValue)
{
    Platform::overrides().keyboardModifiers = Qt::AltModifier;
    // The drag is 40 wide and -25 high. The smaller signed value is -25, and it is used for both,
    // so the square runs from 100 back to 75 on each axis and lies left of the start although the
    // pointer went right.
    stroke("graphics-boxf", {{100, 100}, {140, 75}});
    QRect box;
    EXPECT_EQ(count(*picture(), black, &box), 25 * 25);
    EXPECT_EQ(box, QRect(75, 75, 25, 25));

    // Shift+Alt, which window managers leave to the program, does the same.
    start(cardProject(1));
    Platform::overrides().keyboardModifiers = Qt::AltModifier | Qt::ShiftModifier;
    // Here the drag is 20 by 10, so both sides become 10 and the square stays below and right of
    // the start.
    stroke("graphics-boxf", {{10, 10}, {30, 20}});
    EXPECT_EQ(count(*picture(), black, &box), 100);
    EXPECT_EQ(box, QRect(10, 10, 10, 10));
}

TEST_F(PaintToolsTest, PencilDrawsOnePixelWhateverTheWidthAndTheBrushThePenSquare)
{
    window->toolState().setPenWidth(4);
    // Four pixels from (5, 5) to (8, 5) and three more down to (8, 8) make 7, the shared corner
    // counting once. A pen of 4 would cover far more.
    stroke("graphics-pencil", {{5, 5}, {8, 5}, {8, 8}});
    QRect box;
    EXPECT_EQ(count(*picture(), black, &box), 7);
    EXPECT_EQ(box, QRect(5, 5, 4, 4));

    start(cardProject(1));
    window->toolState().setPenWidth(4);
    // Half of 4 is 2, so the pen's corner runs from (18, 18) to (28, 18). The last position covers
    // x = 28 to 31, which makes the band 14 wide and 4 high.
    stroke("graphics-brush", {{20, 20}, {30, 20}});
    // The pen's top-left follows the pointer less half the pen.
    EXPECT_EQ(count(*picture(), black, &box), 14 * 4);
    EXPECT_EQ(box, QRect(18, 18, 14, 4));
}

TEST_F(PaintToolsTest, AShapeKeepsOnlyItsLastFrameUnlessControlIsHeld)
{
    // The line is redrawn at each drag step. The frame to (10, 30) must be gone once the one to
    // (30, 10) replaces it.
    stroke("graphics-line", {{10, 10}, {10, 30}, {30, 10}});
    EXPECT_EQ(picture()->Pixel(10, 30) & 0xFFFFFFu, white & 0xFFFFFFu);
    EXPECT_EQ(picture()->Pixel(30, 10) & 0xFFFFFFu, black & 0xFFFFFFu);

    start(cardProject(1));
    window->toolState().setTool(QStringLiteral("graphics-line"));
    // The handlers are called one by one because Control has to be down for the first drag step
    // only. Qt::MetaModifier is what the window takes for Control.
    ASSERT_TRUE(window->Canvas1_MouseDown(10, 10));
    Platform::overrides().keyboardModifiers = Qt::MetaModifier;
    window->Canvas1_MouseDrag(10, 30);
    Platform::overrides().keyboardModifiers = Qt::NoModifier;
    window->Canvas1_MouseDrag(30, 10);
    window->Canvas1_MouseDrag(40, 10);
    window->Canvas1_MouseUp(40, 10);
    EXPECT_EQ(picture()->Pixel(10, 30) & 0xFFFFFFu, black & 0xFFFFFFu); // the Control frame stays
    EXPECT_EQ(picture()->Pixel(30, 10) & 0xFFFFFFu, black & 0xFFFFFFu); // on the last frame's line
    EXPECT_EQ(picture()->Pixel(35, 8) & 0xFFFFFFu, white & 0xFFFFFFu);
}

TEST_F(PaintToolsTest, TheEraserWhitensItsPathWithASixteenPixelPenAtTheRelease)
{
    // The picture starts black, so every white pixel counted later comes from the eraser.
    picture()->image().fill(Qt::black);
    window->toolState().setTool(QStringLiteral("erase"));
    ASSERT_TRUE(window->Canvas1_MouseDown(50, 50));
    window->Canvas1_MouseDrag(60, 50);
    window->Canvas1_MouseDrag(60, 70);
    // An eraser that changed the picture while dragging would fail here, before the release.
    EXPECT_EQ(count(*picture(), white), 0); // on screen only until the release
    window->Canvas1_MouseUp(60, 70);
    QRect box;
    // (42, 42) to (52, 42) and on to (52, 62), each covering the 16 x 16 pen.
    EXPECT_EQ(count(*picture(), white, &box), 26 * 16 + 16 * 20);
    EXPECT_EQ(box, QRect(42, 42, 26, 36));
    // Although the gesture had three points, one entry is left in each list after the release.
    EXPECT_EQ(window->erasePointsX().size(), 1u);
    EXPECT_EQ(window->erasePointsY().size(), 1u);
    EXPECT_TRUE(window->GetAltered());
}

TEST_F(PaintToolsTest, AStrokeTakesTheUndoPictureBeforeItChangesTheCardPictureAndUndoPutsItBack)
{
    // These checks compare pointers, not pixels. The stroke must put a new picture on the card and
    // hand the old object, unchanged, to undo; Undo then brings back that same object.
    const PicturePtr before = picture();
    stroke("graphics-boxf", {{10, 10}, {20, 20}});
    EXPECT_NE(picture(), before);
    EXPECT_EQ(window->cardDocument().undoPicture(), before);
    EXPECT_EQ(count(*before, black), 0); // never drawn into
    EXPECT_TRUE(window->GetAltered());
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(picture(), before);
}

TEST_F(PaintToolsTest, AGestureWithoutADragChangesNothing)
{
    for (const char* tool : {"graphics-line", "graphics-pencil", "erase"}) {
        start(cardProject(1));
        const PicturePtr before = picture();
        // One point means a press and a release with no drag step. Neither may replace the
        // picture, take an undo copy or leave dragging permitted.
        stroke(tool, {{10, 10}});
        EXPECT_EQ(picture(), before) << tool;
        EXPECT_EQ(window->cardDocument().undoPicture(), nullptr) << tool;
        EXPECT_FALSE(window->GetAltered()) << tool;
        EXPECT_FALSE(window->mouseDragPermitted()) << tool;
    }
}

TEST_F(PaintToolsTest, StrokesNeverCropACardPictureLargerThanTheCanvas)
{
    for (const char* tool : {"graphics-line", "erase"}) {
        ProjectPtr project = cardProject(1);
        project->Cards[1]->Picture = Picture::create(400, 350);
        project->Cards[1]->Picture->image().fill(Qt::black);
        // The red pixel lies outside the 267 x 291 canvas, so it survives only if the stroke keeps
        // the part of the picture that the canvas can't show.
        project->Cards[1]->Picture->setPixel(390, 340, qRgb(255, 0, 0));
        start(project);
        stroke(tool, {{10, 10}, {40, 40}});
        EXPECT_EQ(picture()->Width(), 400) << tool;
        EXPECT_EQ(picture()->Height(), 350) << tool;
        EXPECT_EQ(picture()->Pixel(390, 340) & 0xFFFFFFu, 0xFF0000u) << tool;
    }
}

TEST_F(PaintToolsTest, ASmallerPictureGrowsToTheCanvasAndACardWithoutOneGetsOne)
{
    ProjectPtr project = cardProject(2);
    project->Cards[1]->Picture = Picture::create(20, 20);
    start(project);
    stroke("graphics-line", {{10, 10}, {100, 100}});
    EXPECT_EQ(picture()->Width(), 267);
    EXPECT_EQ(picture()->Height(), 291);
    // This point lies outside the old 20 x 20 picture, so the line must have been drawn after the
    // growth.
    EXPECT_EQ(picture()->Pixel(100, 100) & 0xFFFFFFu, 0u);

    window->GoToCard(2);
    ASSERT_EQ(picture(), nullptr);
    stroke("graphics-line", {{10, 10}, {20, 10}});
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->Width(), 267);
    EXPECT_EQ(count(*picture(), black), 11);
    // Even for a card that had no picture, undo gets a picture object, one without black pixels,
    // rather than null.
    ASSERT_NE(window->cardDocument().undoPicture(), nullptr);
    EXPECT_EQ(count(*window->cardDocument().undoPicture(), black), 0);
}

TEST_F(PaintToolsTest, AMissingOrUnknownToolIsRefusedAndNothingFollows)
{
    // The texts show two kinds of refusal: an empty name, or one with nothing before the dash,
    // counts as no tool, while a name without a dash is reported as invalid.
    const struct {
        const char* tool;
        const char* message;
    } cases[] = {
        {"", "You must choose a paint tool."},
        {"-line", "You must choose a paint tool."},
        {"pencil", "Invalid paint tool: pencil"},
    };
    for (const auto& c : cases) {
        dialogs().reset();
        window->toolState().setTool(QString::fromLatin1(c.tool));
        EXPECT_FALSE(window->Canvas1_MouseDown(10, 10)) << c.tool;
        // The drag and release are sent in spite of the refusal. They must neither draw nor show a
        // second message, which the comparison with a one-entry list would catch.
        window->Canvas1_MouseDrag(20, 20);
        window->Canvas1_MouseUp(20, 20);
        EXPECT_EQ(dialogs().texts(), QStringList{QString::fromLatin1(c.message)}) << c.tool;
        EXPECT_FALSE(window->GetAltered()) << c.tool;
        EXPECT_EQ(count(*picture(), black), 0);
    }
}

TEST_F(PaintToolsTest, MouseEventsOnTheCanvasReachTheTools)
{
    window->show();
    window->toolState().setTool(QStringLiteral("graphics-line"));
    // A move event names no button as its cause but still lists the left one as held; a release
    // names the left button and lists none as held. sendEvent returns after delivery, so the
    // results can be read at once.
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), window->canvas()->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &event);
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {20, 10}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {20, 10}, Qt::NoButton);
    EXPECT_EQ(count(*picture(), black), 11);
    // The canvas's own buffer must show the line too, not just the card picture.
    EXPECT_EQ(window->canvas()->buffer().pixel(15, 10) & 0xFFFFFFu, 0u);
    EXPECT_TRUE(window->GetAltered());
}
