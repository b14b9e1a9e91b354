#include "model/pict/pictregion.h"

#include <algorithm>
#include <vector>

#include "model/pict/pictbytereader.h"
#include "model/pict/pictcanvas.h"
#include "model/pict/pictwork.h"

namespace {

constexpr int HeaderBytes = 10; // size word and bounding rectangle
constexpr int EndOfLine = 0x7FFF;

QString impossibleSize()
{
    return QStringLiteral("The picture has a region or polygon of impossible size.");
}

QString badRegion()
{
    return QStringLiteral("The picture has a region that cannot be read.");
}

// The bytes after the size word, or nullptr with the reason.
const uchar* body(PictByteReader& in, int* size, QString* error)
{
    *size = in.u16();
    if (in.failed())
        return nullptr;
    if (*size < HeaderBytes) {
        *error = impossibleSize();
        return nullptr;
    }
    return in.take(*size - 2);
}

// The points that a sorted list holds an odd number of times: a point
// toggled twice changes nothing.
std::vector<int> oddOnes(const std::vector<int>& sorted)
{
    std::vector<int> result;
    for (const int x : sorted) {
        if (!result.empty() && result.back() == x)
            result.pop_back();
        else
            result.push_back(x);
    }
    return result;
}

// The spans of one band: the sorted inversion points, paired.
void addBand(std::vector<QRect>& rects, const std::vector<int>& points, int top, int bottom)
{
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        rects.emplace_back(QPoint(points[i], top), QPoint(points[i + 1] - 1, bottom - 1));
}

} // namespace

bool PictRegion::read(PictByteReader& in, QRegion* region, QString* error, PictCanvas& canvas)
{
    int size = 0;
    const uchar* data = body(in, &size, error);
    if (!data)
        return false;
    PictByteReader r(data, size - 2);
    const PictRect box = r.rect();
    if (size == HeaderBytes) {
        *region = box.isEmpty() ? QRegion() : QRegion(box.left, box.top, box.width(), box.height());
        return true;
    }
    // Each line: its y, the x where the inside turns to outside or back, and
    // an end mark; the region ends with one more end mark.
    std::vector<int> active;
    std::vector<QRect> rects;
    int lastY = -0x10000;
    int bandTop = 0;
    for (;;) {
        const int y = r.s16();
        if (!r.failed() && y == EndOfLine)
            break;
        std::vector<int> toggled;
        for (int x = r.s16(); x != EndOfLine && !r.failed(); x = r.s16())
            toggled.push_back(x);
        if (r.failed() || y <= lastY) {
            *error = badRegion();
            return false;
        }
        lastY = y;
        std::sort(toggled.begin(), toggled.end());
        toggled = oddOnes(toggled);
        if (toggled.empty())
            continue;
        // One band per run of lines with the same spans.
        if (!canvas.charge(PictWork::RegionRectangle * qint64(active.size() / 2))) {
            *error = canvas.error();
            return false;
        }
        std::vector<int> next;
        std::set_symmetric_difference(active.begin(), active.end(), toggled.begin(), toggled.end(),
                                      std::back_inserter(next));
        addBand(rects, active, bandTop, y);
        active.swap(next);
        bandTop = y;
        if (rects.size() + active.size() / 2 > size_t(MaxRectangles)) {
            *error = QStringLiteral("The picture has a region too complex to draw.");
            return false;
        }
    }
    QRegion result;
    if (!rects.empty())
        result.setRects(rects.data(), int(rects.size()));
    *region = result;
    return true;
}

bool PictRegion::readPolygon(PictByteReader& in, QPolygon* polygon, QString* error)
{
    int size = 0;
    const uchar* data = body(in, &size, error);
    if (!data)
        return false;
    PictByteReader r(data, size - 2);
    r.skip(8); // bounding rectangle
    QPolygon points;
    points.reserve(int(r.remaining() / 4));
    while (r.remaining() >= 4) {
        const int v = r.s16();
        const int h = r.s16();
        points.append(QPoint(h, v));
    }
    *polygon = points;
    return true;
}
