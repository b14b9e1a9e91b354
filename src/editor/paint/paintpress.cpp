#include "editor/paint/paintpress.h"

#include "editor/paint/filler.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/card/mainwin.h"
#include "editor/card/textpreview.h"
#include "editor/palettes/toolbarwin.h"

#include <QTextEdit>
#include <QToolButton>

PicturePtr PaintPress::canvasPicture(const MainWin& window)
{
    return Picture::create(window.canvas()->width(), window.canvas()->height(), GraphicsMethods::MainScreenDepth);
}

bool PaintPress::eyedropper(MainWin& window, int32_t x, int32_t y)
{
    const QImage& shown = window.canvas()->buffer();
    if (!shown.valid(x, y))
        return false;
    window.ChangeColor(QColor::fromRgb(shown.pixel(x, y)));
    window.palettes().showTools().setBcoMenuValue(-1);
    return false;
}

bool PaintPress::fill(MainWin& window, int32_t x, int32_t y)
{
    Filler filler;
    const QVCardPtr shown = window.CurrentCard();
    if (!shown)
        return false;
    const PicturePtr picture = shown->Picture ? shown->Picture : canvasPicture(window);
    const QColor newColour = window.canvas()->graphics().ForeColor;
    if (!picture->image().valid(x, y))
        return false;
    const QColor oldColour = QColor::fromRgb(picture->Pixel(x, y));
    if (oldColour.rgb() == newColour.rgb())
        return false;
    shown->Picture = picture;
    window.cardDocument().setUndoPicture(GraphicsMethods::DuplicatePicture(picture));
    filler.Fill(x, y, newColour, oldColour, picture);
    window.DrawPicture();
    window.SetAltered(true);
    return false;
}

bool PaintPress::stamp(MainWin& window, int32_t x, int32_t y)
{
    const ToolState::TextStamp& stamp = window.toolState().textStamp();
    if (const QVCardPtr shown = window.CurrentCard(); shown && !stamp.caption.isEmpty()) {
        if (!shown->Picture)
            shown->Picture = canvasPicture(window);
        Graphics& g = shown->Picture->graphics();
        window.cardDocument().setUndoPicture(GraphicsMethods::DuplicatePicture(shown->Picture));
        g.ForeColor = stamp.colour;
        g.Bold = stamp.bold;
        g.Italic = stamp.italic;
        g.Underline = stamp.underline;
        g.TextFont = stamp.font;
        g.TextSize = stamp.size;
        g.oldRenderer = false;
        TextPreview::drawBlock(g, stamp.caption, x, y);
        window.SetAltered(true);
    }
    ToolbarWin& tools = window.palettes().showTools();
    tools.paintype.clear();
    tools.PaintTool[2]->setChecked(false);
    window.textArea()->setEnabled(true);
    window.DrawPicture();
    window.canvas()->unsetCursor();
    return false;
}
