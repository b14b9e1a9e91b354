/*
 * Checks a canvas inside a real window: its context, its painting, what reaches the screen and
 * where mouse presses go. Opening the window creates the context and raises Init and Open; a
 * Refresh raises Paint with a graphics object and reports a GL error left by the handler through
 * Error. Results are read either from the canvas with GetPicture or from the screen. The screen
 * may lag behind the drawing, so the screen tests wait with eventually instead of looking once.
 */
#include "gl/vxglcanvas.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "support/eventually.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A window holding a 300 x 300 canvas at (5, 5).
struct CanvasWindow {
    CanvasWindow()
    {
        window.resize(320, 320);
        canvas = new VXGLCanvas(&window);
        canvas->setGeometry(5, 5, 300, 300);
    }
    // Init and Open are raised on the way, so handlers for them must be connected before this
    // call.
    bool open()
    {
        window.show();
        return exposed(&window) && canvas->vxglContext() != nullptr;
    }
    QWidget window;
    // Owned by the window as its Qt parent, so it is not deleted here.
    VXGLCanvas* canvas = nullptr;
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);

void paintRed(VXGLCanvas* canvas)
{
    QObject::connect(canvas, &VXGLCanvas::Paint, [](const std::shared_ptr<VXGLGraphics>& g) {
        g->ForeColor(QColor(kRed));
        g->FillRect(0, 0, 300, 300);
    });
}

// What the X server shows at a point of the widget.
QRgb onScreen(const QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    // Forces full alpha, since the colours compared against come from qRgb, which sets it.
    return shot.pixel(0, 0) | 0xFF000000u;
}

QWidget* patch(QWidget* parent, QRgb colour, QRect place)
{
    auto* widget = new QWidget(parent);
    // Without this a plain child widget would not paint its palette colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    widget->setPalette(palette);
    widget->setGeometry(place);
    return widget;
}

class PressRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            presses.push_back(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Passes the event on, so recording does not change how the canvas handles it.
        return false;
    }
    std::vector<QPoint> presses;
};
}

TEST(VXGLCanvas, OpensItsContextAndPaintsInOrder)
{
    CanvasWindow w;
    int inits = 0;
    QObject::connect(w.canvas, &VXGLCanvas::Init, [&inits](VXGLContextOptions& options) {
        ++inits;
        EXPECT_EQ(options, VXGLContext::DefaultOptions());
    });
    QSignalSpy opened(w.canvas, &VXGLCanvas::Open);
    ASSERT_TRUE(w.open());
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(opened.count(), 1);
    auto context = w.canvas->vxglContext();
    EXPECT_EQ(context->Left(), 5);
    EXPECT_EQ(context->Top(), 5);
    EXPECT_EQ(context->Width(), 300);
    EXPECT_EQ(context->Window(), &w.window);

    std::vector<VXGLErrorCode> errors;
    QObject::connect(w.canvas, &VXGLCanvas::Error, [&errors](VXGLErrorCode code) { errors.push_back(code); });
    std::shared_ptr<VXGLGraphics> painted;
    QObject::connect(w.canvas, &VXGLCanvas::Paint, [&painted](const std::shared_ptr<VXGLGraphics>& g) {
        painted = g;
        g->ForeColor(QColor(255, 0, 0));
        g->FillRect(0, 0, 10, 10);
        glEnable(0xFFFF); // a GL error for the canvas to report
    });
    w.canvas->Refresh(true);
    ASSERT_TRUE(painted);
    EXPECT_EQ(errors, (std::vector<VXGLErrorCode>{GL_INVALID_ENUM}));
    const PicturePtr whole = w.canvas->GetPicture();
    EXPECT_EQ(whole->Width(), 300);
    EXPECT_EQ(whole->Height(), 300);
    // A 10 x 10 rectangle from 0 covers 0 to 9, so (10, 10) lies just outside.
    EXPECT_EQ(whole->Pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_NE(whole->Pixel(10, 10), qRgb(255, 0, 0));
}

TEST(VXGLCanvas, GraphicsRowsCountDownFromTheTop)
{
    CanvasWindow w;
    ASSERT_TRUE(w.open());
    auto part = VXGLGraphics::Make(w.canvas->vxglContext(), 10, 20, 50, 50);
    part->Pixel(0, 0, QColor(255, 0, 0));
    uint8_t rgba[4] = {};
    // GL counts rows from the bottom. Row 0 of the part lies 20 below the top of the 300 high
    // canvas, so it is 300 - 1 - 20 = 279.
    glReadPixels(10, 279, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
}

TEST(VXGLCanvas, BackdropAtItsOwnSizeOrStretched)
{
    CanvasWindow w;
    ASSERT_TRUE(w.open());
    PicturePtr backdrop = Picture::create(100, 50);
    backdrop->image().fill(qRgb(0, 0, 255));
    w.canvas->Backdrop = backdrop;
    w.canvas->Refresh(true);
    PicturePtr shown = w.canvas->GetPicture();
    // The last backdrop pixel; the next check is the first point past its corner, as 100 x 50 is
    // not scaled up yet.
    EXPECT_EQ(shown->Pixel(99, 49), qRgb(0, 0, 255));
    EXPECT_NE(shown->Pixel(100, 50), qRgb(0, 0, 255));
    w.canvas->StretchBackdrop = true;
    w.canvas->Refresh(true);
    shown = w.canvas->GetPicture();
    EXPECT_EQ(shown->Pixel(299, 299), qRgb(0, 0, 255));
    // Empties the texture cache while the window and its canvas still exist.
    VXGLGraphics::ClearCache();
}

TEST(VXGLCanvas, AHiddenCanvasStillRaisesPaintAndKeepsItsSize)
{
    CanvasWindow w;
    ASSERT_TRUE(w.open());
    int paints = 0;
    QObject::connect(w.canvas, &VXGLCanvas::Paint, [&paints](const std::shared_ptr<VXGLGraphics>& g) {
        ++paints;
        g->ForeColor(QColor(0, 255, 0));
        g->FillRect(0, 0, 300, 300);
    });
    w.canvas->hide();
    w.canvas->Refresh(true);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(w.canvas->height(), 300);
    EXPECT_EQ(w.canvas->width(), 300);
    w.canvas->Refresh(false);
    EXPECT_EQ(paints, 2);
}

TEST(VXGLCanvas, ARefreshReachesTheScreenOnceUpdatesAreOn)
{
    CanvasWindow w;
    ASSERT_TRUE(w.open());
    QObject::connect(w.canvas, &VXGLCanvas::Paint, [](const std::shared_ptr<VXGLGraphics>& g) {
        g->ForeColor(QColor(kBlue));
        g->FillRect(0, 0, 300, 300);
        g->ForeColor(QColor(kGreen));
        g->FillRect(0, 0, 10, 10);
    });
    QSignalSpy presented(w.canvas, &VXGLCanvas::Presented);
    // A window laying itself out shows no drawing until it is done.
    w.window.setUpdatesEnabled(false);
    w.canvas->Refresh(true);
    // Gives a drawing the chance to appear, so that the zero below means something.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(presented.count(), 0);
    w.window.setUpdatesEnabled(true);
    ASSERT_TRUE(eventually([&] { return presented.count() > 0; }));
    // The green corner tells top from bottom: an upside-down image would show blue here.
    EXPECT_EQ(onScreen(w.canvas, {5, 5}), kGreen);
    EXPECT_EQ(onScreen(w.canvas, {150, 150}), kBlue);
    EXPECT_EQ(onScreen(w.canvas, {299, 299}), kBlue);
    // The canvas spans 5 to 304 in a 320 window, so both points lie in the margin, which must keep
    // the window's own background.
    EXPECT_EQ(onScreen(&w.window, {2, 2}), onScreen(&w.window, {315, 315}));
    EXPECT_NE(onScreen(&w.window, {2, 2}), kBlue);
}

TEST(VXGLCanvas, SiblingsStackedAboveTheCanvasStayVisible)
{
    QWidget window;
    window.resize(320, 320);
    QWidget* before = patch(&window, kGreen, {10, 10, 40, 40});
    QWidget* raised = patch(&window, kYellow, {60, 10, 40, 40});
    // Siblings stack in the order they are made, so the canvas starts above the two patches before
    // it.
    auto* canvas = new VXGLCanvas(&window);
    canvas->setGeometry(5, 5, 300, 300);
    paintRed(canvas);
    QWidget* after = patch(&window, kBlue, {110, 10, 40, 40});
    QWidget* hidden = patch(&window, kCyan, {160, 10, 40, 40});
    QWidget* moved = patch(&window, kCyan, {210, 10, 40, 40});
    window.show();
    ASSERT_TRUE(exposed(&window));
    ASSERT_NE(canvas->vxglContext(), nullptr);
    // A child created after its parent is shown stays hidden until show() is called.
    QWidget* added = patch(&window, kGreen, {10, 100, 40, 40});
    added->show();
    raised->raise();
    hidden->hide();
    moved->move(210, 100);
    canvas->Refresh(true);

    // Built after the changes above, so geometry() gives the final places. The moved patch is
    // tested twice: red at (230, 30), inside its old place, and cyan where it went.
    const struct {
        const char* name;
        QPoint at;
        QRgb shown;
    } cases[] = {
        {"made before the canvas", before->geometry().center(), kRed},
        {"raised above it", raised->geometry().center(), kYellow},
        {"made after it", after->geometry().center(), kBlue},
        {"hidden", hidden->geometry().center(), kRed},
        {"moved away", {230, 30}, kRed},
        {"moved onto it", moved->geometry().center(), kCyan},
        {"added while shown", added->geometry().center(), kGreen},
        {"beside them", {150, 250}, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(eventually([&] { return onScreen(&window, c.at) == c.shown; }))
            << std::hex << onScreen(&window, c.at);
    }
}

TEST(VXGLCanvas, PressesFromTheWindowSystemReachTheCanvas)
{
    CanvasWindow w;
    ASSERT_TRUE(w.open());
    PressRecorder recorder;
    w.canvas->installEventFilter(&recorder);
    // Sent to the native window rather than to the canvas, so Qt has to find the child under the
    // point. (55, 65) less the canvas position (5, 5) gives (50, 60).
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(55, 65));
    EXPECT_EQ(recorder.presses, std::vector<QPoint>{QPoint(50, 60)});
}
