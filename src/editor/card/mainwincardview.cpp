// What the palettes, inspector and paint tools ask of the card window: its
// canvas, text area, buttons and background, and the palettes it keeps.
#include "editor/card/mainwin.h"

#include "editor/card/gamebutton.h"
#include "editor/card/paintingcanvas.h"
#include "editor/palettes/information.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/core/timer.h"
#include "player/game/posesspushbutton.h"

#include <QTextEdit>
#include <QToolButton>

// Passes small requests on to the canvas, text area, timer, surface and palettes. toolsShown and
// informationPalette look at a palette without needing it to be there, while unmarkPenColour and
// disarmTextTool go through showTools and use its result at once.
QWidget* MainWin::canvasWidget() const
{
    return Canvas1;
}

const QImage& MainWin::canvasImage() const
{
    return Canvas1->buffer();
}

const QColor& MainWin::canvasForeColor() const
{
    return Canvas1->graphics().ForeColor;
}

void MainWin::setTextEditable(bool editable)
{
    EditField1->setEnabled(editable);
}

void MainWin::setClickAreaTimer(bool running)
{
    CLATimer->setMode(running ? Timer::Mode::Multiple : Timer::Mode::Off);
}

void MainWin::showButton(const QVButton& button)
{
    // Button numbers start at 1 and GameButtons at 0, so button 1 uses slot 0; a number outside 1
    // to ButtonCount is ignored.
    if (button.ButtonNum >= 1 && button.ButtonNum <= QVCard::ButtonCount)
        PosessPushButton(button, *GameButtons[size_t(button.ButtonNum - 1)], true);
}

void MainWin::showBackground(const QColor& colour)
{
    // Works on a copy of the palette, so the surface's other colour roles stay as they were.
    QPalette background = surface_->palette();
    background.setColor(QPalette::Window, colour);
    surface_->setPalette(background);
}

bool MainWin::toolsShown() const
{
    return palettes_.tools() != nullptr;
}

const Window* MainWin::informationPalette() const
{
    return palettes_.information();
}

void MainWin::unmarkPenColour()
{
    palettes_.showTools().setBcoMenuValue(-1);
}

void MainWin::disarmTextTool()
{
    ToolbarWin& tools = palettes_.showTools();
    toolState_.setTool(QString());
    tools.PaintTool[2]->setChecked(false);
}
