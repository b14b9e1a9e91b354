#include "model/pict/pictblit.h"

#include <algorithm>

#include "model/pict/pictcanvas.h"

PictBlit::PictBlit(PictCanvas& canvas, const PictRect& bounds, const PictRect& source, const PictRect& destination)
    : m_canvas(canvas), m_source(source)
{
    const int left = canvas.mapX(destination.left);
    const int right = canvas.mapX(destination.right);
    m_top = canvas.mapY(destination.top);
    m_height = canvas.mapY(destination.bottom) - m_top;
    const int width = right - left;
    if (source.isEmpty() || width <= 0 || m_height <= 0)
        return;

    m_firstX = std::max(left, 0);
    const int lastX = std::min(right, canvas.width());
    m_nextY = std::max(m_top, 0);
    m_endY = std::min(m_top + m_height, canvas.height());
    if (m_firstX >= lastX)
        m_endY = m_nextY;

    m_width = std::max(lastX - m_firstX, 0);
    // The columns and rows that it may land on are looked at before any row is
    // drawn: they count as pixels read.
    if (!canvas.read(qint64(m_width) + std::max(m_endY - m_nextY, 0))) {
        m_endY = m_nextY;
        return;
    }
    for (int x = m_firstX; x < lastX; ++x) {
        const int sourceX = source.left + int(qint64(x - left) * source.width() / width);
        if (sourceX < bounds.left)
            m_insideFrom = x - m_firstX + 1;
        else if (sourceX < bounds.right)
            m_columns.push_back(sourceX - bounds.left);
    }
}

int PictBlit::sourceRow(int canvasY) const
{
    return m_source.top + int(qint64(canvasY - m_top) * m_source.height() / m_height);
}

bool PictBlit::draws(int y)
{
    while (m_nextY < m_endY && sourceRow(m_nextY) < y)
        ++m_nextY;
    return m_nextY < m_endY && sourceRow(m_nextY) == y;
}

bool PictBlit::row(int y, const QRgb* pixels)
{
    draws(y);
    const QRgb* drawn = nullptr;
    while (m_nextY < m_endY && sourceRow(m_nextY) == y) {
        QRgb* line = m_canvas.scanLine(m_nextY, m_width);
        if (!line)
            return false;
        line += m_firstX + m_insideFrom;
        // A row stretched over several canvas rows is drawn once, then copied.
        if (drawn) {
            std::copy_n(drawn, m_columns.size(), line);
        } else {
            for (size_t i = 0; i < m_columns.size(); ++i)
                line[i] = pixels[m_columns[i]] | 0xFF000000u;
            drawn = line;
        }
        ++m_nextY;
    }
    return true;
}
