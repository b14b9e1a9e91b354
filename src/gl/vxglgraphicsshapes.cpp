// Shapes of VXGLGraphics: lines, rectangles, ovals, rounded rectangles and
// polygons in the fore colour, with the graphics' pen hanging right of and
// below the path.
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglquadbatch.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {
// Coordinates from scripts are kept where sums of them cannot overflow.
constexpr int32_t kCoordinateLimit = 1 << 24;
// The caps bound the number of vertices for very large shapes. A corner is a quarter of an
// outline, hence 512 against 2048.
constexpr int32_t kMaxOvalSegments = 2048;
constexpr int32_t kMaxCornerSegments = 512;

// The limit, 16777216, is also the end of the range in which a float holds every whole number
// exactly, so converting a clamped value loses nothing.
int32_t clampCoordinate(int32_t value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

// The mean of the two sides times pi / 2, which gives one segment for about two pixels of outline.
// For 100 x 100 that is 628.3 / 4, about 157 segments on a circumference of 314. Small or negative
// sizes get 16.
float segmentBase(int32_t width, int32_t height)
{
    const float m = float(clampCoordinate(width) + clampCoordinate(height)) / 2.0f;
    const float c = m * 6.28318531f;
    return std::max(16.0f, c / 4.0f);
}

// Centre, radii and the (negative) angle step of an oval's outline.
struct Oval {
    float cx, cy, rx, ry, step;
};

// The coordinates are clamped before the radii are taken. A 100 x 100 oval gets 157 segments and
// so a step of about -0.04 radians.
Oval ovalOf(int32_t x, int32_t y, int32_t width, int32_t height)
{
    x = clampCoordinate(x);
    y = clampCoordinate(y);
    width = clampCoordinate(width);
    height = clampCoordinate(height);
    const float rx = float(width) / 2.0f;
    const float ry = float(height) / 2.0f;
    return {float(x) + rx, float(y) + ry, rx, ry,
            -(6.28318531f / float(VXGLGraphics::ovalSegments(width, height)))};
}

// One name for three GL calls, so that the polygon templates pick the right one from the type of
// their coordinates.
void vertex(int32_t x, int32_t y) { glVertex2i(x, y); }
void vertex(float x, float y) { glVertex2f(x, y); }
void vertex(double x, double y) { glVertex2d(x, y); }

// Throws before anything is drawn when a coordinate has no partner.
template <class T>
size_t firstIndex(const std::vector<T>& points, bool zeroBased)
{
    // With one-based points the element at index 0 is skipped, so 7 elements make 3 points. The
    // size is compared before subtracting, because an empty vector would otherwise wrap around
    // below zero.
    const size_t first = zeroBased ? 0 : 1;
    if (points.size() > first && (points.size() - first) % 2 != 0)
        throw OutOfBoundsException();
    return first;
}
}

int32_t VXGLGraphics::ovalSegments(int32_t width, int32_t height)
{
    return std::min(kMaxOvalSegments, Numbers::toInt32(segmentBase(width, height)));
}

int32_t VXGLGraphics::cornerSegments(int32_t width, int32_t height)
{
    // A quarter of the count for the full outline, kept between 4 and 512. A 100 x 100 rectangle
    // gets 39 segments in each corner.
    return std::clamp(Numbers::toInt32(segmentBase(width, height) / 4.0f), 4, kMaxCornerSegments);
}

void VXGLGraphics::ClearRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Bind();
    // Rectangles batched before the clear must be drawn before it, or they would reappear on the
    // cleared area.
    VXGLQuadBatch::draw();
    // Nothing is left to clear when the rectangle starts right of or below these graphics. The
    // sizes below are then cut at the right and bottom edges.
    if (x >= private_rect.width || y >= private_rect.height)
        return;
    const int32_t H = windowHeight();
    const int32_t cw = std::min(width, private_rect.width - x);
    const int32_t ch = std::min(height, private_rect.height - y);
    // The scissor box limits the clear to the rectangle. GL counts its rows from the window's
    // bottom, so the lower edge is taken off the window height. Negative sizes become 0, since
    // glScissor refuses them and would keep the old box.
    glScissor(private_rect.x + x, H - private_rect.y - y - ch, std::max(0, cw), std::max(0, ch));
    private_context->Clear(kVXGLNotGiven);
    // Opens the scissor to the whole graphics again. Without this, later drawing would be cut to
    // the cleared rectangle.
    glScissor(private_rect.x, H - private_rect.y - private_rect.height, private_rect.width, private_rect.height);
}

void VXGLGraphics::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    untextured();
    x1 = clampCoordinate(x1);
    y1 = clampCoordinate(y1);
    x2 = clampCoordinate(x2);
    y2 = clampCoordinate(y2);
    const float pw = private_penwidth;
    const float ph = private_penheight;
    // A level or upright line is a plain rectangle from the lesser end to the greater end plus the
    // pen. From (2, 5) to (10, 5) with a pen of 1 x 1 it covers x 2 to 11 and y 5 to 6, which is 9
    // pixels with both ends included.
    if (x1 == x2 || y1 == y2) {
        glRecti(std::min(x1, x2), std::min(y1, y2), Numbers::toInt32(std::max(x1, x2) + pw),
                Numbers::toInt32(std::max(y1, y2) + ph));
        return;
    }
    if (private_pixel_pen) {
        // Through the pixel centres, both end pixels included either way.
        glBegin(GL_LINES);
        glVertex2f(x1 + 0.5f, y1 + 0.5f);
        glVertex2f(x2 + 0.5f, y2 + 0.5f);
        glEnd();
        glBegin(GL_POINTS);
        glVertex2f(x1 + 0.5f, y1 + 0.5f);
        glVertex2f(x2 + 0.5f, y2 + 0.5f);
        glEnd();
        return;
    }
    // The far edges of the pen at both ends. The slanted line is the area the pen's rectangle
    // sweeps from one end to the other, a shape with six corners.
    const int32_t X1 = Numbers::toInt32(x1 + pw);
    const int32_t X2 = Numbers::toInt32(x2 + pw);
    const int32_t Y1 = Numbers::toInt32(y1 + ph);
    const int32_t Y2 = Numbers::toInt32(y2 + ph);
    glBegin(GL_POLYGON);
    // Each direction needs its own order of corners, because GL_POLYGON is defined only for a
    // convex outline walked in order. From (0, 0) to (10, 10) with a pen of 2 x 2 the corners are
    // (0, 0), (2, 0), (12, 10), (12, 12), (10, 12) and (0, 2). Equal x or y never gets here.
    if (x1 < x2 && y1 < y2) {
        vertex(x1, y1); vertex(X1, y1); vertex(X2, y2); vertex(X2, Y2); vertex(x2, Y2); vertex(x1, Y1);
    } else if (x1 < x2) {
        vertex(x1, y1); vertex(x2, y2); vertex(X2, y2); vertex(X2, Y2); vertex(X1, Y1); vertex(x1, Y1);
    } else if (y1 < y2) {
        vertex(x1, y1); vertex(X1, y1); vertex(X1, Y1); vertex(X2, Y2); vertex(x2, Y2); vertex(x2, y2);
    } else {
        vertex(X1, y1); vertex(X1, Y1); vertex(x1, Y1); vertex(x2, Y2); vertex(x2, y2); vertex(X2, y2);
    }
    glEnd();
}

void VXGLGraphics::FillRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    untextured();
    x = clampCoordinate(x);
    y = clampCoordinate(y);
    // Position and size are clamped apart, so their sum stays within twice the limit and cannot
    // overflow.
    glRecti(x, y, x + clampCoordinate(width), y + clampCoordinate(height));
}

void VXGLGraphics::DrawRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    untextured();
    x = clampCoordinate(x);
    y = clampCoordinate(y);
    const int32_t R = x + clampCoordinate(width);
    const int32_t B = y + clampCoordinate(height);
    const float pw = private_penwidth;
    const float ph = private_penheight;
    const auto in = [](float v) { return Numbers::toInt32(v); };
    // Pairs of an outer and an inner corner walk round the frame, and the fifth pair repeats the
    // first to close it. The pen lies inside the rectangle: x 10 with width 20 and a pen of 1 has
    // its outer edges at 10 and 30 and its inner ones at 11 and 29.
    glBegin(GL_QUAD_STRIP);
    vertex(x, y); vertex(in(x + pw), in(y + ph));
    vertex(R, y); vertex(in(R - pw), in(y + ph));
    vertex(R, B); vertex(in(R - pw), in(B - ph));
    vertex(x, B); vertex(in(x + pw), in(B - ph));
    vertex(x, y); vertex(in(x + pw), in(y + ph));
    glEnd();
}

void VXGLGraphics::DrawOval(int32_t x, int32_t y, int32_t width, int32_t height)
{
    untextured();
    const auto [cx, cy, rx, ry, step] = ovalOf(x, y, width, height);
    const float pw = private_penwidth;
    const float ph = private_penheight;
    // Half a pixel off each radius puts the line through the centres of the outermost pixels. An
    // oval from 0 to 10 has its line at 0.5 and 9.5.
    if (private_pixel_pen) {
        glBegin(GL_LINE_LOOP);
        for (float a = 6.2831855f; a >= -0.0001f; a += step)
            glVertex2f(cx + (rx - 0.5f) * std::sin(a), cy + (ry - 0.5f) * std::cos(a));
        glEnd();
        return;
    }
    glBegin(GL_QUAD_STRIP);
    // The angle falls from a full turn to zero, and each step gives an outer point and one the
    // pen's size further in. The last pair meets the first and closes the ring. The margin below
    // zero keeps that pair when the added steps end slightly under zero.
    for (float a = 6.2831855f; a >= -0.0001f; a += step) {
        glVertex2f(cx + rx * std::sin(a), cy + ry * std::cos(a));
        glVertex2f(cx + (rx - pw) * std::sin(a), cy + (ry - ph) * std::cos(a));
    }
    glEnd();
}

void VXGLGraphics::FillOval(int32_t x, int32_t y, int32_t width, int32_t height)
{
    untextured();
    const auto [cx, cy, rx, ry, step] = ovalOf(x, y, width, height);
    glBegin(GL_POLYGON);
    // Stops short of angle zero, because GL closes a polygon itself and the starting point is not
    // needed twice.
    for (float a = 6.2831855f; a >= 0.0001f; a += step)
        glVertex2f(cx + rx * std::sin(a), cy + ry * std::cos(a));
    glEnd();
}

namespace {
// Emits the corner arcs of a rounded rectangle, clockwise from the left
// edge; with inner set, each outer vertex is followed by its inner one.
void roundRectVertices(float x, float y, float w, float h, float rx, float ry, float pw, float ph, int32_t n,
                       bool inner)
{
    // The inner arc has its centre at least one pen size from the edge, so its radius cannot go
    // negative. With radius 10 and pen 2 the inner radius is 8. With radius 1 and pen 4 it is 0,
    // and the inner corner is sharp.
    const float mx = std::max(rx, pw);
    const float my = std::max(ry, ph);
    const float irx = mx - pw;
    const float iry = my - ph;
    const float step = -(1.57079633f / float(n));
    // The corners go top left, top right, bottom right, bottom left. Each arc ends where a
    // straight edge begins, and the next arc starts at the far end of that edge, so the edges come
    // from joining the arcs. Corner 0 runs from (x, y + ry) to (x + rx, y).
    for (int corner = 0; corner < 4; ++corner) {
        for (float a = 1.5707964f; a >= -0.0001f; a += step) {
            const float s = std::sin(a);
            const float c = std::cos(a);
            switch (corner) {
            case 0:
                glVertex2f(x + rx - rx * s, y + ry - ry * c);
                if (inner)
                    glVertex2f(x + mx - irx * s, y + my - iry * c);
                break;
            case 1:
                glVertex2f(x + w - rx + rx * c, y + ry - ry * s);
                if (inner)
                    glVertex2f(x + w - mx + irx * c, y + my - iry * s);
                break;
            case 2:
                glVertex2f(x + w - rx + rx * s, y + h - ry + ry * c);
                if (inner)
                    glVertex2f(x + w - mx + irx * s, y + h - my + iry * c);
                break;
            default:
                glVertex2f(x + rx - rx * c, y + h - ry + ry * s);
                if (inner)
                    glVertex2f(x + mx - irx * c, y + h - my + iry * s);
                break;
            }
        }
    }
    // A strip of quads does not close itself, so the first pair is repeated. A filled polygon
    // needs no such pair.
    if (inner) {
        glVertex2f(x, y + ry);
        glVertex2f(x + pw, y + my);
    }
}
}

void VXGLGraphics::DrawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                                 int32_t arcHeight)
{
    untextured();
    width = clampCoordinate(width);
    height = clampCoordinate(height);
    glBegin(GL_QUAD_STRIP);
    // The arc sizes are full diameters: an arcWidth of 20 gives a corner radius of 10. The number
    // of segments follows the size of the rectangle, not that of the arcs.
    roundRectVertices(float(clampCoordinate(x)), float(clampCoordinate(y)), float(width), float(height),
                      float(clampCoordinate(arcWidth)) / 2.0f, float(clampCoordinate(arcHeight)) / 2.0f,
                      private_penwidth, private_penheight, cornerSegments(width, height), true);
    glEnd();
}

void VXGLGraphics::FillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                                 int32_t arcHeight)
{
    untextured();
    width = clampCoordinate(width);
    height = clampCoordinate(height);
    glBegin(GL_POLYGON);
    // Without inner vertices the pen sizes have no effect on the outline.
    roundRectVertices(float(clampCoordinate(x)), float(clampCoordinate(y)), float(width), float(height),
                      float(clampCoordinate(arcWidth)) / 2.0f, float(clampCoordinate(arcHeight)) / 2.0f,
                      private_penwidth, private_penheight, cornerSegments(width, height), false);
    glEnd();
}

template <class T>
void VXGLGraphics::polygonOutline(const std::vector<T>& points, bool zeroBased)
{
    // The check stands before any GL call, so that it cannot throw between glBegin and glEnd.
    const size_t first = firstIndex(points, zeroBased);
    untextured();
    if (private_pixel_pen) {
        const T shift = std::is_same_v<T, int32_t> ? T(0) : T(0.5);
        glBegin(GL_LINE_LOOP);
        for (size_t i = first; i + 1 < points.size(); i += 2)
            vertex(T(points[i] - shift), T(points[i + 1] - shift));
        glEnd();
        return;
    }
    // The closing line below needs a last point, and size() - 2 would wrap around with fewer than
    // two values.
    if (points.size() < 2)
        throw OutOfBoundsException();
    const auto whole = [](T v) { return clampCoordinate(Numbers::toInt32(double(v))); };
    // Starting from the last point makes the first line the closing one: a triangle A, B, C is
    // drawn as C to A, A to B, B to C.
    int32_t cx = whole(points[points.size() - 2]);
    int32_t cy = whole(points[points.size() - 1]);
    for (size_t i = first; i + 1 < points.size(); i += 2) {
        const int32_t px = whole(points[i]);
        const int32_t py = whole(points[i + 1]);
        DrawLine(cx, cy, px, py);
        cx = px;
        cy = py;
    }
}

template <class T>
void VXGLGraphics::polygonFill(const std::vector<T>& points, bool zeroBased)
{
    const size_t first = firstIndex(points, zeroBased);
    untextured();
    // GL defines this fill for convex outlines, with the points in order round the edge. The last
    // point need not repeat the first.
    glBegin(GL_POLYGON);
    for (size_t i = first; i + 1 < points.size(); i += 2)
        vertex(points[i], points[i + 1]);
    glEnd();
}

// These six calls also instantiate the two templates for the three coordinate types.
void VXGLGraphics::DrawPolygon(const std::vector<int32_t>& points, bool zeroBased) { polygonOutline(points, zeroBased); }
void VXGLGraphics::DrawPolygon(const std::vector<float>& points, bool zeroBased) { polygonOutline(points, zeroBased); }
void VXGLGraphics::DrawPolygon(const std::vector<double>& points, bool zeroBased) { polygonOutline(points, zeroBased); }
void VXGLGraphics::FillPolygon(const std::vector<int32_t>& points, bool zeroBased) { polygonFill(points, zeroBased); }
void VXGLGraphics::FillPolygon(const std::vector<float>& points, bool zeroBased) { polygonFill(points, zeroBased); }
void VXGLGraphics::FillPolygon(const std::vector<double>& points, bool zeroBased) { polygonFill(points, zeroBased); }
