// The card canvas: drawing the card picture, the click-area overlay, the
// pointer position, the pen, and the frames around picture, text and button.
#include "editor/card/mainwin.h"
#include "editor/card/paintingcanvas.h"

#include "editor/card/canvasmodifiers.h"
#include "editor/card/clickareaoverlay.h"
#include "editor/card/darkhighlightcolor.h"
#include "editor/card/paintingcanvas.h"
#include "editor/palettes/information.h"
#include "editor/card/pointercoordinates.h"
#include "editor/paint/textpreview.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/core/framework.h"
#include "framework/windows/menuhandlers.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>

namespace {
// The current tool; none while the tool palette is not open.
QString paintype(const Palettes& palettes, const ToolState& toolState)
{
    if (palettes.tools())
        return toolState.tool();
    return {};
}

// A field of the open picture information palette; the palette is not opened for it.
void showInformation(const Palettes& palettes, QLabel* Information::*field, const QString& text)
{
    // The comparison leaves a label alone whose text is unchanged, as this runs on pointer moves
    // as well as redraws.
    if (Information* information = palettes.information(); information && (information->*field)->text() != text)
        (information->*field)->setText(text);
}
}

void MainWin::Canvas1_Open()
{
    toolState_.setPenWidth(1);
    connect(Canvas1, &PaintingCanvas::MouseMove, this,
            [this](int x, int y) { Framework::guard([&] { Canvas1_MouseMove(x, y); }); });
    connect(Canvas1, &PaintingCanvas::MouseExit, this, [this] { Framework::guard([this] { Canvas1_MouseExit(); }); });
    // MouseDown is a callback, not a signal, as it has to give the canvas an answer; armed stays
    // false unless Canvas1_MouseDown returns one.
    Canvas1->MouseDown = [this](int x, int y) {
        bool armed = false;
        Framework::guard([&] { armed = Canvas1_MouseDown(x, y); });
        return armed;
    };
    connect(Canvas1, &PaintingCanvas::MouseDrag, this,
            [this](int x, int y) { Framework::guard([&] { Canvas1_MouseDrag(x, y); }); });
    connect(Canvas1, &PaintingCanvas::MouseUp, this,
            [this](int x, int y) { Framework::guard([&] { Canvas1_MouseUp(x, y); }); });
    // Redrawn after the resize event, never inside it.
    connect(Canvas1, &PaintingCanvas::Resized, this, [this] { Framework::guard([this] { DrawPicture(); }); },
            Qt::QueuedConnection);
}

void MainWin::DrawPicture()
{
    const PicturePtr shown = cardDocument_.CardPicture();
    // Without a card picture a blank one of the canvas's size gives the overlay something to lie
    // on; the palette then shows 0 by 0, not the blank's size.
    const PicturePtr picture = shown ? shown : Picture::create(Canvas1->width(), Canvas1->height(), 1);
    if (const PicturePtr drawn = DrawCAs(picture))
        Canvas1->DrawPicture(*drawn, 0, 0);
    if (shown) {
        showInformation(palettes_, &Information::PW, QString::number(shown->Width()));
        showInformation(palettes_, &Information::PH, QString::number(shown->Height()));
    } else {
        showInformation(palettes_, &Information::PW, QStringLiteral("0"));
        showInformation(palettes_, &Information::PH, QStringLiteral("0"));
    }
    MenuHandlers::EnableMenuItems();
}

// Returns the picture itself when the tool shows no overlay, the scratch picture with the overlay
// otherwise, and null when no scratch picture could be made. Callers must test for null, and must
// not draw on the result, which can be the card's own picture.
PicturePtr MainWin::DrawCAs(const PicturePtr& picture)
{
    const QVCardPtr shown = CurrentCard();
    if (!shown || !ClickAreaOverlay::shows(paintype(palettes_, toolState_)))
        return picture;
    const PicturePtr scratch = CATempPicture();
    if (!scratch)
        return nullptr;
    if (!CATransparentStuff) {
        // One pixel is enough, because ClickAreaMouseDrag stretches it over the whole band; it is
        // made once and kept.
        CATransparentStuff = Picture::create(1, 1, 32);
        CATransparentStuff->setPixel(0, 0, qRgb(35, 35, 35));
    }
    const bool optionDown = CanvasModifiers::optionDown();
    // The overlay yields after every area: a redraw in between draws on a
    // scratch picture of its own, not over this one.
    CATP.reset();
    ClickAreaOverlay::draw(*scratch, *picture, *shown, cardDocument_.selectedClickArea().get(), optionDown, DarkHighlightColor(),
                           *CATransparentStuff);
    // Given back for the next redraw to reuse, in place of one that a nested redraw may have left
    // here.
    CATP = scratch;
    return scratch;
}

// Keeps one picture and makes another only when there is none or the canvas has changed size.
PicturePtr MainWin::CATempPicture()
{
    if (!CATP || CATP->Width() != Canvas1->width() || CATP->Height() != Canvas1->height())
        CATP = Picture::create(Canvas1->width(), Canvas1->height());
    if (CATP->image().isNull()) {
        CATP.reset();
        DialogTools::FatalVerbose(QStringLiteral("There was not enough memory to create a temporary picture."),
                                  QStringLiteral("Please assign more memory to Viririv."));
        // quit() only asks the event loop to end and comes back, so null is still returned and
        // DrawCAs has to handle it.
        QCoreApplication::quit();
    }
    return CATP;
}

// Serves a pointer that has left the canvas, when no position comes with the event; it asks the
// system for one and converts it to surface coordinates.
void MainWin::UpdateCoordinates()
{
    UpdateCoordinates(surface_->mapFromGlobal(QCursor::pos()));
}

void MainWin::UpdateCoordinates(const QPoint& onSurface)
{
    const PointerCoordinates at = PointerCoordinates::of(project()->Settings.WindowSize, onSurface.x(),
                                                         onSurface.y(), Canvas1->width(), Canvas1->height());
    showInformation(palettes_, &Information::MX, at.MX);
    showInformation(palettes_, &Information::MY, at.MY);
}

void MainWin::Canvas1_MouseMove(int x, int y)
{
    // The pointer over the canvas brings a closed picture information palette back.
    palettes_.showInformation();
    // The canvas position is converted because UpdateCoordinates counts from the surface's corner.
    UpdateCoordinates(Canvas1->mapTo(surface_, QPoint(x, y)));
    if (paintype(palettes_, toolState_) != QLatin1String("txt"))
        return;
    if (const MouseCursorPtr cursor = EditorArtwork::crosshaircircled())
        Canvas1->setCursor(*cursor);
    TextPreview preview;
    preview.caption = toolState_.textStamp().caption;
    preview.font = toolState_.textStamp().font;
    preview.size = toolState_.textStamp().size;
    preview.bold = toolState_.textStamp().bold;
    preview.italic = toolState_.textStamp().italic;
    preview.underline = toolState_.textStamp().underline;
    // The stamp goes through the canvas's graphics at the pointer, and refresh() then brings it to
    // the screen.
    preview.draw(Canvas1->graphics(), cardDocument_.CardPicture().get(), x, y);
    Canvas1->refresh();
}

void MainWin::Canvas1_MouseExit()
{
    UpdateCoordinates();
}

void MainWin::EditField1_TextChange()
{
    SetAltered(true);
}

void MainWin::txtlines_Paint(QPainter& painter)
{
    painter.setPen(QColor(98, 98, 98));
    // A one-pixel outline reaches one pixel beyond the given width and height, so 100 pixels need
    // 99 or the right and bottom lines are cut off.
    painter.drawRect(0, 0, txtlines->width() - 1, txtlines->height() - 1);
}

void MainWin::Piclines_Paint(QPainter& painter)
{
    painter.setPen(QColor(98, 98, 98));
    painter.drawRect(0, 0, Piclines->width() - 1, Piclines->height() - 1);
}

void MainWin::FocusRing_Paint(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(DarkHighlightColor(), 3));
    painter.setBrush(Qt::NoBrush);
    // The 3-pixel pen reaches 1.5 pixels to each side of its path. On a ring 100 wide the path
    // runs from 1.5 to 98.5, so the stroke fills 0 to 100 and is not clipped.
    painter.drawRoundedRect(QRectF(1.5, 1.5, FocusRing->width() - 3, FocusRing->height() - 3), 11, 11);
}
