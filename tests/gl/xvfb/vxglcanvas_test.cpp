#include "gl/vxglcanvas.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"

#include <GL/gl.h>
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
    bool open()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window) && canvas->vxglContext() != nullptr;
    }
    QWidget window;
    VXGLCanvas* canvas = nullptr;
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
    EXPECT_EQ(shown->Pixel(99, 49), qRgb(0, 0, 255));
    EXPECT_NE(shown->Pixel(100, 50), qRgb(0, 0, 255));
    w.canvas->StretchBackdrop = true;
    w.canvas->Refresh(true);
    shown = w.canvas->GetPicture();
    EXPECT_EQ(shown->Pixel(299, 299), qRgb(0, 0, 255));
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
