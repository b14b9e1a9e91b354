#pragma once

#include <QColor>
#include <cstdint>

class QImage;
class QVButton;
class QWidget;
class ScriptLocation;
class Window;

// What the palettes, the inspector and the paint tools ask of the window
// that shows a card document, beyond the document itself: its canvas, text
// area and buttons, its layout, and the tool palette it keeps.
class CardView {
public:
    // The card canvas (its size and pointer) and the picture it shows.
    virtual QWidget* canvasWidget() const = 0;
    virtual const QImage& canvasImage() const = 0;
    // The colour the canvas last drew with.
    virtual const QColor& canvasForeColor() const = 0;
    // The card text area takes typing, or not while the text tool is armed.
    virtual void setTextEditable(bool editable) = 0;
    // The timer that draws the click areas while their tool is chosen.
    virtual void setClickAreaTimer(bool running) = 0;

    // Shows the current card again, or lays out its frames, buttons, button
    // caption and background after the inspector changed them.
    virtual void CurrentCardSetup() = 0;
    virtual void LayoutCardFrames() = 0;
    virtual void FixMainWinButtons(int32_t count) = 0;
    virtual void showButton(const QVButton& button) = 0;
    virtual void showBackground(const QColor& colour) = 0;
    // Opens the script window at a card script's row.
    virtual void showScript(const ScriptLocation& location) const = 0;

    // The open tool and picture information palettes: whether the tool
    // palette is open, the information palette (nullptr when closed), and
    // the tool palette (opened when closed) with no colour row marked or
    // with its text tool disarmed.
    virtual bool toolsShown() const = 0;
    virtual const Window* informationPalette() const = 0;
    virtual void unmarkPenColour() = 0;
    virtual void disarmTextTool() = 0;

protected:
    ~CardView() = default;
};
