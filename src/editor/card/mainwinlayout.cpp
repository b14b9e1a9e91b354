// Laying the window out for the game's window size and the card's buttons.
#include "editor/card/mainwin.h"
#include "editor/card/paintingcanvas.h"

#include "editor/card/darkhighlightcolor.h"
#include "editor/card/gamebutton.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/core/platform.h"
#include "framework/windows/windowmodule.h"
#include "model/project/gamemethods.h"

#include <QPainter>
#include <QTextEdit>

namespace {
// The picture area's full height for codes 4 to 9.
constexpr int canvasHeights[] = {480, 600, 768, 400, 500, 640};
}

// Reads the open project's settings, so a project must be set before any layout method is called.
// The same goes for heightOffset.
int32_t MainWin::widthOffset() const
{
    return GameMethods::GetWidthOffset(project()->Settings.WindowSize);
}

int32_t MainWin::heightOffset() const
{
    return GameMethods::GetHeightOffset(project()->Settings.WindowSize);
}

// The fixed numbers are the layout at offset 0, with picture and text side by side. Each column
// grows by w, so the text column also starts w further right and the window grows by 2 * w.
void MainWin::PrepSize()
{
    const int32_t w = widthOffset();
    const int32_t h = heightOffset();
    const int32_t code = project()->Settings.WindowSize;
    Piclines->resize(269 + w, 293 + h);
    txtlines->resize(269 + w, 293 + h);
    Canvas1->resize(267 + w, 291 + h);
    EditField1->resize(265 + w, 289 + h);
    EditField1->move(278 + w, EditField1->y());
    txtlines->move(277 + w, txtlines->y());
    // Codes above 3 are the picture-only sizes. The table has six entries, so the code may be at
    // most 9: code 4 reads entry 0 and gives 480, code 9 reads entry 5 and gives 640.
    if (code > 3)
        Canvas1->setGeometry(0, 0, Canvas1->width(), canvasHeights[code - 4]);
    else
        // A text-and-buttons layout after a picture-only one: the canvas and
        // the first two buttons return to their places.
        Canvas1->move(5, 5);
    // The size is set before centring, which depends on it. Of the centred position only x is
    // kept; the top edge is then fixed at 51.
    setWindowSize(550 + 2 * w, 361 + h);
    WindowModule::Center(this);
    setGeometry(QRect(QPoint(geometry().x(), 51), size()));
}

void MainWin::FixMainWinButtons(int32_t count)
{
    const Hold busy(this);
    const int32_t w = widthOffset();
    const int32_t h = heightOffset();
    if (project()->Settings.WindowSize > 3) {
        // The leading :: is needed because the member function GameButton hides the type of the
        // same name inside this class.
        for (::GameButton* button : GameButtons) {
            button->hide();
            Framework::yield();
        }
        return;
    }
    // The full layout is two rows of four. Button 5 takes column 5 % 4 = 1 and the lower row, so
    // it lands at 142 + w, 333 + h. Adding w once keeps the group centred in a window that is 2 *
    // w wider.
    static constexpr int eight[] = {5, 142, 279, 416};
    for (int i = 0; i < 8; ++i) {
        GameButton(i)->move(eight[i % 4] + w, (i < 4 ? 303 : 333) + h);
        Framework::yield();
    }
    // All eight are shown first because the cases below only hide. Without this, buttons hidden
    // for the former card would stay hidden on a card that needs them.
    for (int i = 0; i < 8; ++i) {
        GameButton(i)->show();
        Framework::yield();
    }
    // Undoes the shorter window that a card without buttons leaves behind.
    if (count != 0)
        setWindowSize(Width(), 361 + h);
    const auto place = [&](int element, int left, int top) { GameButton(element)->move(left + w, top + h); };
    const auto hide = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            GameButton(i)->hide();
            Framework::yield();
        }
    };
    switch (count) {
    case 8:
        break;
    case 2:
        hide(2, 7);
        place(0, 142, 303);
        place(1, 279, 303);
        break;
    case 6:
        hide(6, 7);
        place(0, 70, 303);
        place(1, 210, 303);
        place(2, 350, 303);
        place(3, 70, 333);
        place(4, 210, 333);
        place(5, 350, 333);
        break;
    case 3:
        hide(3, 7);
        place(0, 70, 303);
        place(1, 210, 303);
        place(2, 350, 303);
        break;
    // One button stands above a row of three, in the middle column.
    case 4:
        hide(4, 7);
        place(0, 210, 303);
        place(1, 70, 333);
        place(2, 210, 333);
        place(3, 350, 333);
        break;
    // Nothing is hidden here: the upper row starts at 303 + h, below the bottom edge of a window
    // 301 + h high.
    case 0:
        setWindowSize(Width(), 301 + h);
        break;
    // Counts without a case, such as 1, 5 or 7, are reported and keep the layout of eight set
    // above.
    default:
        DialogTools::Fatal(QStringLiteral("Invalid value passed to FixWin: %1").arg(count));
        break;
    }
}

// Only asks for a repaint; the ring's colour and shape are decided in Event_Paint.
void MainWin::DrawWindowRing()
{
    surface_->update();
}

void MainWin::Event_Paint(QPainter& painter)
{
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return;
    // The dark ring shows while neither the focus ring nor a click area marks a selection.
    // Otherwise the card's background colour is used, which makes the ring invisible.
    const QColor colour = FocusRing->isHidden() && !cardDocument_.selectedClickArea() ? DarkHighlightColor() : shown->BGColor;
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide is centred on the rectangle's edge, so the inset of 1 keeps the whole stroke
    // inside. At width 550 the right edge runs at 549 and covers 548 to 550.
    painter.drawRect(QRectF(1, 1, Width() - 2, Height() - 2));
}

void MainWin::DefaultPos()
{
    if (Platform::mainScreenSize().height() > 624) {
        WindowModule::Center(this);
        setGeometry(QRect(QPoint(geometry().x(), 51), size()));
        return;
    }
    // On a low screen the window goes 30 below the tools palette: a palette at y 40 and 50 high
    // puts it at 120. Without that palette the window stays where it is.
    if (const Window* tools = palettes_.tools()) {
        const QRect palette = tools->geometry();
        setGeometry(QRect(QPoint(palette.x(), palette.y() + palette.height() + 30), size()));
    }
}
