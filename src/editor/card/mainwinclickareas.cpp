// The click-area tools on the card canvas: selecting an area, drawing a new
// one as a band, and moving or resizing one with Option (Shift or Alt) held.
#include "editor/card/mainwin.h"

#include "editor/card/canvasmodifiers.h"
#include "editor/card/clickarearect.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "model/project/qvcard.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int32_t MaxClickAreas = 255;
// ClickAreaMouseUp drops a band under 4 pixels in either direction, so a plain click on empty
// canvas adds nothing.
constexpr int32_t MinNewSize = 4;
constexpr int32_t MinResize = 6;

// Only while the tool palette is open.
void setPaintype(const Palettes& palettes, ToolState& toolState, const QString& tool)
{
    if (palettes.tools())
        toolState.setTool(tool);
}

void setCrosshair(QWidget* canvas)
{
    if (const MouseCursorPtr cursor = EditorArtwork::crosshaircircled())
        canvas->setCursor(*cursor);
}
}

// Returns true when the press was taken and false when there is no card or no room for another
// area. The areas are tried in list order from 1, so where two overlap the earlier one takes the
// press.
bool MainWin::ClickAreaMouseDown(int32_t x, int32_t y)
{
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return false;
    for (int32_t i = 1; i <= shown->ClickAreaCount(); ++i) {
        const QVClickAreaPtr area = shown->ClickAreas[i];
        if (!area->InBoundsLoose(x, y))
            continue;
        // A plain press opens the area's editor and leaves the drag fields alone; only with Option
        // held is the area kept in TempClickArea for dragging.
        if (!CanvasModifiers::optionDown()) {
            EditClickArea(area);
            return true;
        }
        px = x;
        py = y;
        TempClickArea = area;
        if (area->InBoundsResize(x, y)) {
            // For a resize ox and oy hold the distance from the pointer to the right and bottom
            // edges. With left 10, width 50 and a press at 55, ox is 5, and a drag to 75 gives a
            // width of 75 + 5 - 10 = 70.
            ox = area->left + area->width - x;
            oy = area->top + area->height - y;
            setPaintype(palettes_, toolState_, QStringLiteral("claRsz"));
        } else {
            // For a move ox and oy hold the area's old corner, to which the drag adds the
            // pointer's travel from px and py.
            ox = area->left;
            oy = area->top;
            setPaintype(palettes_, toolState_, QStringLiteral("claMov"));
        }
        MouseDragPermitted = true;
        return true;
    }
    if (shown->ClickAreaCount() >= MaxClickAreas) {
        Canvas1->unsetCursor();
        DialogTools::Fatal(QStringLiteral("You may not have more than ") + QString::number(MaxClickAreas)
                           + QStringLiteral(" click-areas per card."));
        setCrosshair(Canvas1);
        return false;
    }
    // Both corners of the band start at the press; px and py stay there while the drag moves ox
    // and oy.
    px = ox = x;
    py = oy = y;
    setCrosshair(Canvas1);
    MouseDragPermitted = true;
    return true;
}

void MainWin::ClickAreaMouseDrag(const QString& kind, int32_t x, int32_t y)
{
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return;
    if (kind == QLatin1String("cla")) {
        const int32_t n = shown->ClickAreaCount() + 1;
        // The overlay first: it yields, and a redraw in between must still
        // find the press's picture on the card.
        const PicturePtr overlay = DrawCAs(OldPicture);
        // The card holds the preview picture while the band is dragged; ClickAreaMouseUp puts
        // OldPicture back.
        shown->Picture = BlankPic;
        Graphics& g = BlankPic->graphics();
        g.PenWidth = 1;
        g.PenHeight = 1;
        if (overlay)
            g.DrawPicture(*overlay, 0, 0);
        // The fill lies one pixel inside the outline in either direction of drag: 20 to 50 and 50
        // to 20 both give left 21 and width 29.
        const int32_t left = x < px ? x + 1 : px + 1;
        const int32_t w = x < px ? px - x - 1 : x - px - 1;
        const int32_t top = y < py ? y + 1 : py + 1;
        const int32_t h = y < py ? py - y - 1 : y - py - 1;
        if (CATransparentStuff)
            g.DrawPicture(*CATransparentStuff, left, top, w, h, 0, 0, 1, 1);
        // The outline of the area that the release would add, whichever way
        // the band is dragged.
        g.ForeColor = QColor(98, 98, 98);
        g.DrawRect(std::min(px, x), std::min(py, y), std::abs(x - px), std::abs(y - py));
        g.ForeColor = Qt::black;
        g.Bold = true;
        const int32_t dx = x - px;
        const int32_t dy = y - py;
        g.TextSize = (-16 < dx && dx < 16) || (-16 < dy && dy < 16) ? 10 : 14;
        const QString label = QString::number(n);
        // dx and dy keep their sign, so the middle is right for a drag to the left too: from 50 to
        // 20 it is 50 - 15 = 35.
        const int32_t labelX = Numbers::toInt32(px + dx / 2.0 - g.StringWidth(label) / 2.0);
        const int32_t labelY = Numbers::toInt32(py + dy / 2.0 + g.TextHeight() / 3.0);
        g.DrawString(label, labelX, labelY);
        ox = x;
        oy = y;
        Canvas1->DrawPicture(*BlankPic, 0, 0);
        return;
    }
    if (!TempClickArea)
        return;
    QVClickArea& area = *TempClickArea;
    ClickAreaRect next{area.left, area.top, area.width, area.height};
    if (kind == QLatin1String("claMov")) {
        // An area too large for the canvas stays at 0 rather than going negative.
        next.left = std::max(std::min(std::max(ox + (x - px), 0), Canvas1->width() - area.width - 1), 0);
        next.top = std::max(std::min(std::max(oy + (y - py), 0), Canvas1->height() - area.height - 1), 0);
    } else if (kind == QLatin1String("claRsz")) {
        // The canvas limit is applied after MinResize and wins: on a canvas 400 wide, an area at
        // left 300 can grow to 99.
        next.width = std::min(std::max(x + ox - area.left, MinResize), Canvas1->width() - area.left - 1);
        next.height = std::min(std::max(y + oy - area.top, MinResize), Canvas1->height() - area.top - 1);
    } else {
        return;
    }
    // Compared in stored form, so a pointer movement that leaves it the same neither marks the
    // card altered nor redraws.
    next = next.stored();
    if (next.left == area.left && next.top == area.top && next.width == area.width && next.height == area.height)
        return;
    SetAltered(true);
    area.left = next.left;
    area.top = next.top;
    area.width = next.width;
    area.height = next.height;
    if (const PicturePtr overlay = DrawCAs(OldPicture))
        Canvas1->DrawPicture(*overlay, 0, 0);
}

void MainWin::ClickAreaMouseUp(const QString& kind)
{
    if (kind == QLatin1String("claMov") || kind == QLatin1String("claRsz")) {
        setPaintype(palettes_, toolState_, QStringLiteral("cla"));
        TempClickArea.reset();
        return;
    }
    if (kind != QLatin1String("cla"))
        return;
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return;
    const ClickAreaRect band{std::min(px, ox), std::min(py, oy), std::max(px, ox) - std::min(px, ox),
                             std::max(py, oy) - std::min(py, oy)};
    // Restored before the size test, so that a band too small to keep also leaves the card with
    // its real picture.
    shown->Picture = OldPicture;
    if (band.width < MinNewSize || band.height < MinNewSize)
        return;
    const ClickAreaRect stored = band.stored();
    auto area = std::make_shared<QVClickArea>();
    area->clicknum = shown->ClickAreaCount() + 1;
    area->left = stored.left;
    area->top = stored.top;
    area->width = stored.width;
    area->height = stored.height;
    area->enabled = true;
    area->Invert = true;
    shown->ClickAreas.append(area);
    SetAltered(true);
    EditClickArea(area);
    document().announceClickAreas(cardNumber());
}
