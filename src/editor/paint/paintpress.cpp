/*
 * Carries out a single press of the eyedropper, paint bucket or text stamp on the current card.
 * The two that draw work on the card's own Picture, create one of canvas size if the card has
 * none, and store an undo copy before the first pixel changes. Afterwards they redraw through the
 * document and mark it altered. The eyedropper reads the canvas image instead and touches only the
 * pen colour.
 */
#include "editor/paint/paintpress.h"

#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "editor/document/toolstate.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/paint/filler.h"
#include "editor/paint/textpreview.h"
#include "framework/graphics/graphics.h"

#include <QWidget>

PicturePtr PaintPress::canvasPicture(const CardView& view)
{
    return Picture::create(view.canvasWidget()->width(), view.canvasWidget()->height(), GraphicsMethods::MainScreenDepth);
}

bool PaintPress::eyedropper(ToolState& toolState, CardView& view, int32_t x, int32_t y)
{
    const QImage& shown = view.canvasImage();
    if (!shown.valid(x, y))
        return false;
    toolState.setPenColour(QColor::fromRgb(shown.pixel(x, y)));
    view.unmarkPenColour();
    return false;
}

bool PaintPress::fill(CardDocument& document, CardView& view, int32_t x, int32_t y)
{
    Filler filler;
    const QVCardPtr shown = document.CurrentCard();
    if (!shown)
        return false;
    // A new picture stays local until the checks below have passed, so a press that paints nothing
    // does not leave the card with an empty picture.
    const PicturePtr picture = shown->Picture ? shown->Picture : canvasPicture(view);
    const QColor newColour = view.canvasForeColor();
    if (!picture->image().valid(x, y))
        return false;
    // The old colour is read from the seed pixel itself, so Filler's test of the seed against it
    // holds.
    const QColor oldColour = QColor::fromRgb(picture->Pixel(x, y));
    if (oldColour.rgb() == newColour.rgb())
        return false;
    shown->Picture = picture;
    // The fill works in place, so the undo copy has to be taken before it.
    document.setUndoPicture(GraphicsMethods::DuplicatePicture(picture));
    filler.Fill(x, y, newColour, oldColour, picture);
    document.redrawPicture();
    document.SetAltered(true);
    return false;
}

bool PaintPress::stamp(CardDocument& document, const ToolState& toolState, CardView& view, int32_t x, int32_t y)
{
    const ToolState::TextStamp& stamp = toolState.textStamp();
    // Without a card or a caption nothing is drawn, yet the tool is still disarmed below.
    if (const QVCardPtr shown = document.CurrentCard(); shown && !stamp.caption.isEmpty()) {
        if (!shown->Picture)
            shown->Picture = canvasPicture(view);
        Graphics& g = shown->Picture->graphics();
        document.setUndoPicture(GraphicsMethods::DuplicatePicture(shown->Picture));
        // Font and style go in before drawBlock, which measures the text with them to centre it.
        g.ForeColor = stamp.colour;
        g.Bold = stamp.bold;
        g.Italic = stamp.italic;
        g.Underline = stamp.underline;
        g.TextFont = stamp.font;
        g.TextSize = stamp.size;
        g.oldRenderer = false;
        TextPreview::drawBlock(g, stamp.caption, x, y);
        document.SetAltered(true);
    }
    view.disarmTextTool();
    // Undoes the setTextEditable(false) made when the Place Text dialog was confirmed.
    view.setTextEditable(true);
    document.redrawPicture();
    view.canvasWidget()->unsetCursor();
    return false;
}
