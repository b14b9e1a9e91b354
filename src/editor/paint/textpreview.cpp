/*
 * Draws a multi-line caption centred on a point. The preview repaints the canvas first, which
 * wipes the caption drawn at the last pointer position, and shares drawBlock with the final stamp
 * so both land in the same place.
 */
#include "editor/paint/textpreview.h"

#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/graphics/picture.h"

#include <QStringList>

void TextPreview::draw(Graphics& canvas, const Picture* picture, int x, int y) const
{
    canvas.ForeColor = QColor(160, 160, 160);
    canvas.Bold = bold;
    canvas.Italic = italic;
    canvas.Underline = underline;
    canvas.TextFont = font;
    canvas.TextSize = size;
    if (picture)
        canvas.DrawPicture(*picture, 0, 0);
    else
        canvas.ClearRect(0, 0, canvas.Width(), canvas.Height());

    drawBlock(canvas, caption, x, y);
    canvas.ForeColor = Qt::black;
}

void TextPreview::drawBlock(Graphics& graphics, const QString& caption, int x, int y)
{
    const QStringList lines = caption.split(QChar(13));
    int widest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, graphics.StringWidth(line));
        Framework::yield();
    }
    const int lineHeight = graphics.TextHeight();
    const int left = Numbers::toInt32(x - widest / 2.0);
    // DrawString takes the baseline, hence the ascent. With y 100, ascent 12 and three lines of
    // height 16, top is 100 + 12 - 24 = 88, and the baselines are 88, 104 and 120.
    const int top = Numbers::toInt32(y + graphics.TextAscent() - lineHeight * double(lines.size()) / 2.0);
    for (int i = 0; i < lines.size(); ++i)
        graphics.DrawString(lines[i], left, top + i * lineHeight);
}
