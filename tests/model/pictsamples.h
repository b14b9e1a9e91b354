#pragma once

#include <QByteArray>
#include <QPoint>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "model/pictbuilder.h"

// PICT pictures of the kinds that show what drawing one costs: ordinary
// contour maps and pages of text, and shapes drawn again and again by the
// opcodes that reuse the last region, arc or polygon.
namespace PictSamples {

// A version 2 picture of the given size whose opcodes `draw` writes.
inline QByteArray picture(int width, int height, const std::function<void(PictBuilder&)>& draw)
{
    PictBuilder pict(2, 0, 0, height, width);
    pict.extendedHeader(0, 0, height, width);
    draw(pict);
    return pict.finish();
}

// Region data: the size word, the bounds, then each line's y and the points
// where the inside turns to outside or back.
inline QByteArray region(int top, int left, int bottom, int right, const std::vector<std::pair<int, std::vector<int>>>& lines)
{
    PictBuilder body = PictBuilder::block();
    body.rect(top, left, bottom, right);
    for (const auto& [y, points] : lines) {
        body.u16(y);
        for (const int x : points)
            body.u16(x);
        body.u16(0x7FFF);
    }
    body.u16(0x7FFF);
    const QByteArray data = body.unfinished();
    return PictBuilder::block().u16(int(data.size()) + 2).bytes(data).unfinished();
}

inline QByteArray polygon(const std::vector<QPoint>& points)
{
    PictBuilder body = PictBuilder::block();
    body.u16(10 + 4 * int(points.size())).rect(0, 0, 0, 0);
    for (const QPoint& p : points)
        body.u16(p.y()).u16(p.x());
    return body.unfinished();
}

// A region of `spans` spans side by side from `left`, over `lines` rows from
// `top`; a span more at the right end comes and goes from row to row, so each
// row is a band of its own: about spans * lines rectangles from 4 * spans +
// 8 * lines bytes.
inline QByteArray comb(int top, int left, int spans, int lines)
{
    std::vector<std::pair<int, std::vector<int>>> rows;
    std::vector<int> first;
    for (int i = 0; i < 2 * spans; ++i)
        first.push_back(left + 2 * i);
    rows.push_back({ top, first });
    const int extra = left + 4 * spans + 1;
    for (int y = 1; y <= lines; ++y)
        rows.push_back({ top + y, { extra, extra + 1 } });
    return region(top, left, top + lines + 1, extra + 2, rows);
}

// `outlines` wavy outlines round the middle of the frame, each of `points`
// points, from the outermost in: each filled in its level's colour, then
// framed in black, as a map program draws its contour lines.
inline QByteArray contourMap(int width, int height, int outlines, int points)
{
    return picture(width, height, [&](PictBuilder& pict) {
        const double scale = width / 1000.0;
        for (int k = 0; k < outlines; ++k) {
            std::vector<QPoint> corners;
            const double radius = scale * (40 + 440.0 * (outlines - k) / outlines);
            for (int i = 0; i < points; ++i) {
                const double angle = 2 * M_PI * i / points;
                const double r = radius * (1 + 0.08 * std::sin(7 * angle + k) + 0.02 * std::sin(91 * angle));
                corners.emplace_back(qRound(width / 2 + r * std::cos(angle)),
                                     qRound(height / 2 + r * height / width * std::sin(angle)));
            }
            const QByteArray outline = polygon(corners);
            pict.op(0x001A).u16(65535 - 65535 * k / outlines).u16(51400).u16(65535 * k / outlines);
            pict.op(0x0071).bytes(outline);
            pict.op(0x001A).u16(0).u16(0).u16(0);
            pict.op(0x0070).bytes(outline);
        }
    });
}

// A page of `columns` columns of lines of `glyphs` letters of prose at
// `pixels` pixels (Geneva), each line `pixels` + 2 below the last, down the
// page.
inline QByteArray textPage(int width, int height, int columns, int glyphs, int pixels)
{
    return picture(width, height, [&](PictBuilder& pict) {
        const QByteArray prose("Contour lines join points of equal height above sea level on a map of the hills. ");
        pict.op(0x0003).u16(3).op(0x000D).u16(pixels);
        const int step = pixels + 2;
        for (int line = 0; (line + 1) * step < height; ++line) {
            for (int column = 0; column < columns; ++column) {
                const QByteArray letters = prose.repeated(glyphs / prose.size() + 2).mid(line % prose.size(), glyphs);
                pict.op(0x0028).u16((line + 1) * step).u16(8 + column * width / columns).u8(glyphs).bytes(letters);
            }
        }
    });
}

// A line of `letters` letters W at 12 pixels in drawing coordinates of 400
// by 40, stretched onto a frame `across` times wider and `down` times taller.
inline QByteArray stretchedLetters(int letters, int across, int down)
{
    PictBuilder pict(2, 0, 0, 40 * down, 400 * across);
    pict.extendedHeader(0, 0, 40, 400);
    pict.op(0x0003).u16(3).op(0x000D).u16(12);
    pict.op(0x0028).u16(20).u16(4).u8(letters).bytes(QByteArray(letters, 'W'));
    return pict.finish();
}

// A region of about `rectangles` rectangles drawn once by `opcode` (one of
// the region opcodes), then `times` times by the opcode 8 on that reuses it,
// with a pen of `pen` pixels, on a frame of 100 by 100; `off` moves the
// region off the frame.
inline QByteArray reusedRegion(int opcode, int rectangles, int times, int pen, bool off)
{
    return picture(100, 100, [&](PictBuilder& pict) {
        pict.op(0x0007).u16(pen).u16(pen);
        const int spans = 250;
        pict.op(opcode).bytes(comb(off ? 200 : 0, off ? 200 : 0, spans, rectangles / spans));
        for (int i = 0; i < times; ++i)
            pict.op(opcode + 8);
    });
}

// A frame of 100 by 100 and an oval of `side` pixels round its middle whose
// arc is framed `times` times by frameSameArc, each from a new angle.
inline QByteArray reusedArc(int side, int times)
{
    return picture(100, 100, [&](PictBuilder& pict) {
        pict.op(0x0060).rect(50 - side / 2, 50 - side / 2, 50 + side / 2, 50 + side / 2).u16(0).u16(90);
        for (int i = 0; i < times; ++i)
            pict.op(0x0068).u16(i % 360).u16(200);
    });
}

// On a frame of 100 by 100, `count` letters off the frame, each in a font
// whose name no letter before used.
inline QByteArray namedFonts(int count)
{
    return picture(100, 100, [&](PictBuilder& pict) {
        for (int i = 0; i < count; ++i) {
            const QByteArray name = "Nofont" + QByteArray::number(i);
            pict.op(0x002C).u16(3 + int(name.size())).u16(100 + i).u8(int(name.size())).bytes(name);
            pict.op(0x0003).u16(100 + i);
            pict.op(0x0028).u16(500).u16(500).u8(1).bytes("x");
        }
    });
}

// A polygon of `points` points round the middle of a frame of 100 by 100,
// drawn once by `opcode` (one of the polygon opcodes), then `times` times by
// the opcode 8 on that reuses it, with a pen of `pen` pixels.
inline QByteArray reusedPolygon(int opcode, int points, int times, int pen)
{
    std::vector<QPoint> corners;
    for (int i = 0; i < points; ++i)
        corners.emplace_back(qRound(50 + 45 * std::cos(2 * M_PI * i / points)), qRound(50 + 45 * std::sin(2 * M_PI * i / points)));
    return picture(100, 100, [&](PictBuilder& pict) {
        pict.op(0x0007).u16(pen).u16(pen);
        pict.op(opcode).bytes(polygon(corners));
        for (int i = 0; i < times; ++i)
            pict.op(opcode + 8);
    });
}

} // namespace PictSamples
