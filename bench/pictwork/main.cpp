// Times QPainter drawing shapes of many sizes as the PICT painter draws them
// (outlines filled without antialiasing onto the canvas, text as antialiased
// glyph outlines into a view of its area over its background box), and the
// decoder reading whole pictures, and sets each time beside the charge
// PictWork makes for the shape and the time kept in the tests' table. The
// charges are fitted so that no ratio of charge to time falls much below
// one: the budget of two seconds of charges is then at most about two
// seconds of drawing.
#include "model/pictworkshapes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double threadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The least of three runs, each repeating the drawing for 20 ms of the thread's time.
double timed(const std::function<void()>& draw)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double start = threadNanoseconds();
        int count = 0;
        do {
            draw();
            ++count;
        } while (threadNanoseconds() - start < 20e6);
        best = std::min(best, (threadNanoseconds() - start) / count);
    }
    return best;
}

void draw(const PictWorkShapes::Shape& shape, QImage& canvas)
{
    if (shape.isPicture()) {
        PictCodec::decode(shape.picture);
        return;
    }
    if (!shape.isText()) {
        QPainter painter(&canvas);
        painter.fillPath(shape.outline, Qt::black);
        return;
    }
    // As the painter draws it: its box and glyphs placed and weighed, then the
    // glyphs in sight filled, group by group.
    const QRectF box = shape.box();
    const QPainterPath outlines = shape.glyphs();
    const QRect area = (outlines.controlPointRect() | box).toAlignedRect() & canvas.rect();
    const std::vector<QPainterPath> groups = PictShapes::inSight(outlines, QTransform(), area);
    PictWork::text(groups, area);
    QImage view(canvas.scanLine(area.top()) + area.left() * 4, area.width(), area.height(), canvas.bytesPerLine(),
                canvas.format());
    QPainter painter(&view);
    painter.setTransform(QTransform::fromTranslate(-area.left(), -area.top()));
    painter.fillRect(box, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath& group : groups)
        painter.fillPath(group, Qt::black);
}

} // namespace

// Usage: bench_pictwork [part of a shape's name]
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    double lowest = 1e300;
    double highest = 0;
    std::printf("%-66s %12s %12s %12s %7s\n", "shape", "drawn ns", "kept ns", "charge ns", "ratio");
    const QString only = QCoreApplication::arguments().value(1);
    for (const PictWorkShapes::Shape& shape : PictWorkShapes::all()) {
        if (!shape.name.contains(only))
            continue;
        QImage canvas(shape.canvas, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        const double ns = timed([&] { draw(shape, canvas); });
        const double ratio = double(shape.charge()) / ns;
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
        std::printf("%-66s %12.0f %12.0f %12lld %7.2f\n", qPrintable(shape.name), ns, shape.measuredNs,
                    static_cast<long long>(shape.charge()), ratio);
        std::fflush(stdout);
    }
    std::printf("charge_over_time_lowest=%.2f\ncharge_over_time_highest=%.2f\n", lowest, highest);
    return 0;
}
