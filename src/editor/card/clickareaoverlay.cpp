/*
 * Rebuilds the scratch picture on each call: the base picture first, then one numbered box per
 * click area, so later areas cover earlier ones where they overlap. The boxes come from a list
 * gathered before drawing starts, because control is yielded after each one. A separate test on
 * the tool's name tells whether an overlay applies.
 */
#include "editor/card/clickareaoverlay.h"

#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/graphics/picture.h"
#include "model/project/qvcard.h"

#include <vector>

bool ClickAreaOverlay::shows(const QString& paintype)
{
    return paintype.left(3) == QLatin1String("cla");
}

void ClickAreaOverlay::draw(Picture& scratch, const Picture& picture, const QVCard& card,
                            const QVClickArea* selected, bool optionDown, const QColor& highlight,
                            const Picture& insideFill)
{
    Graphics& g = scratch.graphics();
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ClearRect(0, 0, scratch.Width(), scratch.Height());
    g.DrawPicture(picture, 0, 0);

    // A copy of the list: the yields below may let the card change.
    std::vector<QVClickAreaPtr> areas;
    for (int i = 1; i <= card.ClickAreaCount(); ++i)
        areas.push_back(card.ClickAreas[i]);

    for (size_t n = 0; n < areas.size(); ++n) {
        const QVClickArea& area = *areas[n];
        const int l = area.left, t = area.top, w = area.width, h = area.height;
        g.DrawPicture(insideFill, l + 1, t + 1, w - 1, h - 1, 0, 0, insideFill.Width(), insideFill.Height());
        g.ForeColor = QColor(98, 98, 98);
        g.DrawRect(l, t, w, h);
        // Compared by address only, so a null selection highlights nothing. An area at left 10,
        // width 20 gets rings at 9 (width 22) and 8 (width 24).
        if (&area == selected) {
            g.ForeColor = highlight;
            g.DrawRect(l - 2, t - 2, w + 4, h + 4);
            g.DrawRect(l - 1, t - 1, w + 2, h + 2);
        }
        g.ForeColor = Qt::black;
        if (optionDown)
            g.FillRect(l + w - 5, t + h - 5, 5, 5);
        g.Bold = true;
        // Set before the number is measured for centring. A 15 by 40 area gets 10, a 16 by 16 one
        // 14.
        g.TextSize = (w < 16 || h < 16) ? 10 : 14;
        const QString number = QString::number(n + 1);
        const int x = Numbers::toInt32(l + w / 2.0 - g.StringWidth(number) / 2.0);
        const int y = Numbers::toInt32(t + h / 2.0 + g.TextHeight() / 3.0);
        g.DrawString(number, x, y);
        Framework::yield();
    }
}
