// The card canvas's paint tools: the press with its dispatch on the tool,
// the strokes and shapes, the eraser, and the release.
#include "editor/card/mainwin.h"

#include "editor/card/canvasmodifiers.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/paint/paintpress.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/core/framework.h"
#include "framework/core/numbers.h"

#include <QRect>
#include <cstdlib>

namespace {
// Eraser points are shifted by 8, half of this width, to centre the square on the pointer.
constexpr int eraserPen = 16;
constexpr int roundCorner = 18;

// Tool names have the form kind-shape: "graphics-boxf" gives "graphics". A name without a dash is
// returned whole and an empty one stays empty.
QString toolKind(const QString& paintype)
{
    return paintype.section(QLatin1Char('-'), 0, 0);
}

bool isClickAreaKind(const QString& kind)
{
    return kind == QLatin1String("cla") || kind == QLatin1String("claMov") || kind == QLatin1String("claRsz");
}

// Takes the function that supplies the cursor; if that gives none, the canvas keeps the cursor it
// has.
void useCursor(PaintingCanvas& canvas, MouseCursorPtr (*cursor)())
{
    if (const MouseCursorPtr shape = cursor())
        canvas.setCursor(*shape);
}

// A shape from the press point with signed extents, drawn flipped when an
// extent is negative.
QRect shapeRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Example: a press at left 50 dragged to a width of -20 gives x 30 and width 20.
    return QRect(width < 0 ? left + width : left, height < 0 ? top + height : top, std::abs(width), std::abs(height));
}

// The names ending in f are the filled forms. A name that is not listed draws nothing.
void drawShape(Graphics& g, const QString& shape, const QRect& r)
{
    if (shape == QLatin1String("cirf"))
        g.FillOval(r.x(), r.y(), r.width(), r.height());
    else if (shape == QLatin1String("cir"))
        g.DrawOval(r.x(), r.y(), r.width(), r.height());
    else if (shape == QLatin1String("boxf"))
        g.FillRect(r.x(), r.y(), r.width(), r.height());
    else if (shape == QLatin1String("rboxf"))
        g.FillRoundRect(r.x(), r.y(), r.width(), r.height(), roundCorner, roundCorner);
    else if (shape == QLatin1String("rbox"))
        g.DrawRoundRect(r.x(), r.y(), r.width(), r.height(), roundCorner, roundCorner);
    else if (shape == QLatin1String("box"))
        g.DrawRect(r.x(), r.y(), r.width(), r.height());
}
}

// Prepares the pictures for a stroke and hands over to the tool. Tools that need a drag set
// MouseDragPermitted; the drag and release handlers ignore everything until that is set.
bool MainWin::Canvas1_MouseDown(int32_t x, int32_t y)
{
    try {
        Graphics& screen = Canvas1->graphics();
        screen.PenWidth = toolState_.penWidth();
        screen.PenHeight = toolState_.penWidth();
        screen.ForeColor = toolState_.penColour();
        const QVCardPtr shown = CurrentCard();
        if (!shown)
            return false;
        // OldPicture is what each frame of the stroke starts from, BlankPic is what the frame is
        // drawn into. A card without a picture starts from the picture of the canvas.
        OldPicture = shown->Picture ? shown->Picture : PaintPress::canvasPicture(*this);
        // Never smaller than the canvas or the card's picture, so a stroke crops nothing.
        BlankPic = Picture::create(qMax(Canvas1->width(), OldPicture->Width()),
                                   qMax(Canvas1->height(), OldPicture->Height()), GraphicsMethods::MainScreenDepth);
        StrokeChanged = false;

        palettes_.showTools();
        const QString tool = toolState_.tool();
        const QString kind = toolKind(tool);
        // The eyedropper, fill and text tools finish within the press, so they return without
        // permitting a drag.
        if (kind == QLatin1String("eye"))
            return PaintPress::eyedropper(toolState_, *this, x, y);
        if (kind == QLatin1String("graphics")) {
            // px, py hold the press point, from which lines and shapes are stretched. ox, oy hold
            // the latest point, which the pencil and brush join to the next one.
            px = x;
            py = y;
            const QString shape = tool.section(QLatin1Char('-'), 1, 1);
            if (shape == QLatin1String("pencil") || shape == QLatin1String("brush")) {
                ox = x;
                oy = y;
                useCursor(*Canvas1, shape == QLatin1String("pencil") ? &EditorArtwork::pencilcursor
                                                                     : &EditorArtwork::brushcursor);
            } else {
                useCursor(*Canvas1, &EditorArtwork::crosshaircircled);
            }
            // Nothing is drawn yet and BlankPic is not on the card, so a press without a drag
            // leaves the card's picture alone.
            MouseDragPermitted = true;
            return true;
        }
        if (kind == QLatin1String("erase")) {
            useCursor(*Canvas1, &EditorArtwork::erasercursor);
            screen.ForeColor = QColor(255, 255, 255);
            screen.PenWidth = eraserPen;
            screen.PenHeight = eraserPen;
            px = x;
            py = y;
            screen.oldRenderer = true;
            // Start and end are the same point here, which shows a single eraser mark. It is drawn
            // on the canvas only; the card's picture is not touched before the release.
            screen.DrawLine(px - 8, py - 8, x - 8, y - 8);
            Canvas1->refresh();
            // Slot 0 of both lists is a placeholder, since the release cuts them back to one
            // element. The press point thus goes into slot 1 and dragged points follow from slot
            // 2.
            ErasePointsX.push_back(x - 8);
            ErasePointsY.push_back(y - 8);
            MouseDragPermitted = true;
            return true;
        }
        if (kind == QLatin1String("fill"))
            return PaintPress::fill(cardDocument_, *this, x, y);
        if (kind == QLatin1String("txt"))
            return PaintPress::stamp(cardDocument_, toolState_, *this, x, y);
        if (kind == QLatin1String("cla"))
            return ClickAreaMouseDown(x, y);
        if (kind == QLatin1String("claMov")) {
            MouseDragPermitted = true;
            return true;
        }
        if (kind.isEmpty()) {
            DialogTools::Fatal(QStringLiteral("You must choose a paint tool."));
            return false;
        }
        DialogTools::Fatal(QStringLiteral("Invalid paint tool: ") + tool);
        return false;
    } catch (const std::exception& error) {
        DialogTools::FatalVerbose(QStringLiteral("Sorry, a ") + DialogTools::ErrorToString(error) +
                                      QStringLiteral(" has prevented your painting action from being completed."),
                                  QStringLiteral("Please contact Viririv support."));
        return false;
    }
}

void MainWin::Canvas1_MouseDrag(int32_t x, int32_t y)
{
    // The coordinates follow the pointer even when no stroke is under way, so this comes before
    // the test.
    UpdateCoordinates(Canvas1->mapTo(surface_, QPoint(x, y)));
    if (!MouseDragPermitted)
        return;
    palettes_.showTools();
    const QString tool = toolState_.tool();
    const QString kind = toolKind(tool);
    if (kind == QLatin1String("graphics")) {
        const QVCardPtr shown = CurrentCard();
        if (!shown)
            return;
        // True only on the first drag event of a stroke. Later events find BlankPic already on the
        // card and leave the undo picture alone.
        if (shown->Picture != BlankPic) {
            // The picture before the stroke, never drawn into, is the undo picture.
            cardDocument_.setUndoPicture(shown->Picture ? shown->Picture : PaintPress::canvasPicture(*this));
            shown->Picture = BlankPic;
        }
        StrokeChanged = true;
        Graphics& g = BlankPic->graphics();
        g.ForeColor = toolState_.penColour();
        g.PenWidth = toolState_.penWidth();
        g.PenHeight = toolState_.penWidth();
        g.oldRenderer = true;
        // For lines and shapes OldPicture is still the picture before the stroke, so each frame
        // starts afresh and the former outline disappears. For the pencil and brush it has become
        // BlankPic itself, and the segments add up.
        if (OldPicture != BlankPic) {
            // Where the picture before the stroke is smaller, the last frame is wiped too.
            BlankPic->image().fill(Qt::white);
            g.DrawPicture(*OldPicture, 0, 0);
        }
        const QString shape = tool.section(QLatin1Char('-'), 1, 1);
        if (shape == QLatin1String("line")) {
            g.DrawLine(px, py, x, y);
        } else if (shape == QLatin1String("pencil")) {
            // The pencil always draws 1 wide, whatever pen width is chosen.
            g.PenWidth = 1;
            g.PenHeight = 1;
            g.DrawLine(ox, oy, x, y);
            OldPicture = BlankPic;
        } else if (shape == QLatin1String("brush")) {
            // Shifts the brush by half its width to centre it on the pointer: with a width of 6, a
            // point at 100 is drawn from 97.
            const double half = toolState_.penWidth() / 2.0;
            g.DrawLine(Numbers::toInt32(ox - half), Numbers::toInt32(oy - half), Numbers::toInt32(x - half),
                       Numbers::toInt32(y - half));
            OldPicture = BlankPic;
        } else {
            int32_t w = x - px;
            int32_t h = y - py;
            // Holding the option key makes both sides equal to the smaller extent: 40 by 25
            // becomes 25 by 25, a square or a circle.
            if (CanvasModifiers::optionDown()) {
                if (h < w)
                    w = h;
                else
                    h = w;
            }
            drawShape(g, shape, shapeRect(px, py, w, h));
        }
        // Updated only after drawing, because the pencil and brush still need the former point
        // above.
        ox = x;
        oy = y;
        Canvas1->DrawPicture(*BlankPic, 0, 0);
        // With the control key held, the present frame becomes the base of the next, so the shape
        // repeats along the drag instead of replacing itself.
        if (CanvasModifiers::controlDown())
            OldPicture = BlankPic;
    } else if (isClickAreaKind(kind)) {
        ClickAreaMouseDrag(kind, x, y);
    } else if (kind == QLatin1String("erase")) {
        // The segment is shown on the canvas at once and its end is recorded; the release draws
        // the recorded points into a picture.
        Graphics& screen = Canvas1->graphics();
        screen.ForeColor = QColor(255, 255, 255);
        screen.PenHeight = eraserPen;
        screen.PenWidth = eraserPen;
        screen.oldRenderer = true;
        screen.DrawLine(px - 8, py - 8, x - 8, y - 8);
        Canvas1->refresh();
        // For the eraser px, py move along with the pointer, unlike for shapes, where they stay at
        // the press point.
        px = x;
        py = y;
        ErasePointsX.push_back(x - 8);
        ErasePointsY.push_back(y - 8);
    }
}

void MainWin::Canvas1_MouseUp(int32_t, int32_t)
{
    // A release without a permitted press, such as after a fill, has nothing to finish.
    if (!MouseDragPermitted)
        return;
    MouseDragPermitted = false;
    palettes_.showTools();
    const QString kind = toolKind(toolState_.tool());
    if (kind == QLatin1String("erase")) {
        // A press without a drag erases nothing and changes nothing.
        if (const QVCardPtr shown = CurrentCard(); shown && ErasePointsX.size() > 2 && OldPicture) {
            // The former picture is kept as it is for undo, and the erasing is done in a new
            // picture of at least its size, so nothing is cropped.
            cardDocument_.setUndoPicture(shown->Picture ? shown->Picture : PaintPress::canvasPicture(*this));
            const PicturePtr erased = Picture::create(qMax(Canvas1->width(), OldPicture->Width()),
                                                      qMax(Canvas1->height(), OldPicture->Height()),
                                                      GraphicsMethods::MainScreenDepth);
            Graphics& g = erased->graphics();
            g.ForeColor = QColor(255, 255, 255);
            g.PenWidth = eraserPen;
            g.PenHeight = eraserPen;
            g.DrawPicture(*OldPicture, 0, 0);
            g.oldRenderer = true;
            // Starts at 2 because slot 0 is the placeholder: the first line joins the press point
            // in slot 1 to the first dragged point in slot 2.
            for (size_t i = 2; i < ErasePointsX.size() && i < ErasePointsY.size(); ++i) {
                g.DrawLine(ErasePointsX[i - 1], ErasePointsY[i - 1], ErasePointsX[i], ErasePointsY[i]);
                Framework::yield();
            }
            shown->Picture = erased;
            SetAltered(true);
        }
        // Leaves just the placeholder, so the next stroke is not joined to this one.
        ErasePointsX.resize(1);
        ErasePointsY.resize(1);
        useCursor(*Canvas1, &EditorArtwork::erasercursor);
    } else if (isClickAreaKind(kind)) {
        ClickAreaMouseUp(kind);
    } else if (StrokeChanged) {
        // StrokeChanged is set by a drag with a drawing tool, so a mere click does not mark the
        // project as altered.
        SetAltered(true);
    }
    StrokeChanged = false;
    // Redrawn from the card once its picture is final, so that marks made only on the canvas give
    // way to what the card really holds.
    DrawPicture();
    // Drops this window's hold on the picture before the stroke; if it is needed for undo, the
    // card document has it.
    OldPicture.reset();
}
