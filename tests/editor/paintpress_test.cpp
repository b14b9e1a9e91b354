#include "editormenu.h"
#include "editor/testeditorsettings.h"

#include "framework/windows/windowmodule.h"
#include "support/scripteddialogs.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace {
// A two-card project: card 1 has a 100 x 80 white picture with a black
// frame around (10, 10, 30, 20); card 2 has no picture. The tool palette is
// open and the pen is red.
class PaintPressTest : public EditorMenuTest {
protected:
    PaintPressTest()
    {
        ProjectPtr project = cardProject(2);
        PicturePtr picture = Picture::create(100, 80);
        {
            QPainter painter(&picture->image());
            painter.setPen(Qt::black);
            painter.drawRect(10, 10, 29, 19);
        }
        project->Cards[1]->Picture = picture;
        window = open(project);
        tools = new ToolbarWin(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(tools);
        window->toolState().setPenColour(QColor(255, 0, 0));
        dialogs().reset();
    }
    ~PaintPressTest() override
    {
        delete tools;
        testEditorSettings().toolsopen = false;
        dialogs().reset();
    }

    bool press(const char* tool, int x, int y)
    {
        window->toolState().setTool(QString::fromLatin1(tool));
        return window->Canvas1_MouseDown(x, y);
    }
    PicturePtr picture() const { return window->CurrentCard()->Picture; }
    static int count(const QImage& image, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
        return n;
    }

    MainWin* window = nullptr;
    QPointer<ToolbarWin> tools;
};
}

TEST_F(PaintPressTest, TheBucketFillsTheRegionInsideTheFrameAndKeepsAnUndoCopy)
{
    const QImage before = picture()->image().copy();
    const PicturePtr object = picture();
    EXPECT_FALSE(press("fill", 20, 20));
    EXPECT_EQ(picture(), object); // filled in place
    EXPECT_EQ(count(picture()->image(), qRgb(255, 0, 0)), 28 * 18);
    EXPECT_EQ(picture()->Pixel(10, 10) & 0xFFFFFFu, 0u);
    EXPECT_EQ(picture()->Pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
    ASSERT_NE(window->cardDocument().undoPicture(), nullptr);
    EXPECT_EQ(window->cardDocument().undoPicture()->image(), before);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_EQ(window->canvas()->buffer().pixel(20, 20) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(window->toolState().tool(), QStringLiteral("fill")); // stays armed
}

TEST_F(PaintPressTest, ABucketPressThatWouldChangeNothingLeavesEverythingAlone)
{
    // A seed already of the pen colour; a seed outside a picture smaller than the canvas.
    picture()->setPixel(50, 50, qRgb(255, 0, 0));
    for (QPoint at : {QPoint(50, 50), QPoint(200, 200)}) {
        const QImage before = picture()->image().copy();
        EXPECT_FALSE(press("fill", at.x(), at.y()));
        EXPECT_EQ(picture()->image(), before);
        EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
        EXPECT_FALSE(window->GetAltered());
    }
}

TEST_F(PaintPressTest, TheBucketFillsOnlyExactlyEqualColours)
{
    picture()->setPixel(60, 60, qRgb(254, 255, 255));
    press("fill", 5, 5);
    EXPECT_EQ(picture()->Pixel(60, 60) & 0xFFFFFFu, 0xFEFFFFu);
    EXPECT_EQ(picture()->Pixel(99, 79) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(PaintPressTest, TheBucketGivesACardWithoutAPictureOneOfTheCanvasSize)
{
    window->GoToCard(2);
    press("fill", 5, 5);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->Width(), 267);
    EXPECT_EQ(picture()->Height(), 291);
    EXPECT_EQ(count(picture()->image(), qRgb(255, 0, 0)), 267 * 291);
}

TEST_F(PaintPressTest, TheEyedropperTakesTheShownColourAsThePenOfTheNextStroke)
{
    picture()->setPixel(60, 60, qRgb(0, 128, 64));
    window->DrawPicture();
    ASSERT_EQ(tools->BcoMenuValue(), 0);
    EXPECT_FALSE(press("eye", 60, 60));
    EXPECT_EQ(window->toolState().penColour(), QColor(0, 128, 64));
    EXPECT_EQ(tools->BcoMenuValue(), -1);
    const QImage swatch = tools->Bco->icon().pixmap(tools->Bco->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(swatch.pixel(26, 6), qRgb(0, 128, 64));
    EXPECT_FALSE(window->GetAltered());

    window->toolState().setTool(QStringLiteral("graphics-line"));
    ASSERT_TRUE(window->Canvas1_MouseDown(70, 70));
    window->Canvas1_MouseDrag(75, 70);
    window->Canvas1_MouseUp(75, 70);
    EXPECT_EQ(picture()->Pixel(72, 70) & 0xFFFFFFu, 0x008040u);
}

// The stamp draws each line from x - W/2, the first baseline at
// y + ascent - n * line height / 2, in the pinned DejaVu Sans.
TEST_F(PaintPressTest, TheTextStampCentresItsLinesOnThePressAndDisarms)
{
    window->textArea()->setEnabled(false);
    ToolState::TextStamp stamp = window->toolState().textStamp();
    stamp.caption = QStringLiteral("Ab\rWide line");
    stamp.font = QStringLiteral("DejaVu Sans");
    stamp.size = 12;
    stamp.colour = QColor(0, 0, 255);
    window->toolState().setTextStamp(stamp);
    tools->PaintTool[2]->setChecked(true);
    window->GoToCard(2);
    EXPECT_FALSE(press("txt", 100, 50));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12); // a point is a pixel
    const QFontMetrics metrics(font);
    const int wide = metrics.horizontalAdvance(QStringLiteral("Wide line"));
    const int left = int(100 - wide / 2.0);
    const int baseline = int(50 + metrics.ascent() - metrics.height() * 2 / 2.0);
    QImage expected(267, 291, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 255));
        painter.drawText(QPointF(left, baseline), QStringLiteral("Ab"));
        painter.drawText(QPointF(left, baseline + metrics.height()), QStringLiteral("Wide line"));
    }
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->image(), expected);
    ASSERT_NE(window->cardDocument().undoPicture(), nullptr);
    EXPECT_EQ(count(window->cardDocument().undoPicture()->image(), qRgb(255, 255, 255)), 267 * 291);

    EXPECT_EQ(window->toolState().tool(), QString());
    EXPECT_FALSE(tools->PaintTool[2]->isChecked());
    EXPECT_TRUE(window->textArea()->isEnabled());
    EXPECT_FALSE(window->canvas()->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(window->Canvas1_MouseDown(10, 10));
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("You must choose a paint tool.")});
}

TEST_F(PaintPressTest, TheTextStampDrawsIntoASmallerPictureClippedAtItsEdges)
{
    ToolState::TextStamp stamp = window->toolState().textStamp();
    stamp.caption = QStringLiteral("WWWWWWWWWWWW");
    stamp.font = QStringLiteral("DejaVu Sans");
    stamp.size = 24;
    window->toolState().setTextStamp(stamp);
    press("txt", 95, 40);
    EXPECT_EQ(picture()->Width(), 100);
    EXPECT_EQ(picture()->Height(), 80);
    // The ink runs up to the picture's right edge.
    int inkAtEdge = 0;
    for (int y = 0; y < 80; ++y)
        inkAtEdge += (picture()->Pixel(99, y) & 0xFFFFFFu) != 0xFFFFFFu;
    EXPECT_GT(inkAtEdge, 0);
}
