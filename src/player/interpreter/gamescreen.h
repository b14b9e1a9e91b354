#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class MoviePlayer;

// What the script interpreter asks of the game window, which shows the game:
// the master timer, the window's place and title, the mouse, the canvas, the
// movie, the text field, the buttons, the about box and the text window.
// The game window implements it; tests use a fake.
class GameScreen
{
public:
    virtual ~GameScreen() = default;

    // The master timer: mode 0 off, 2 repeating; period in milliseconds.
    virtual void SetTimerMode(int32_t mode) = 0;
    virtual void SetTimerPeriod(int32_t milliseconds) = 0;

    // The game window's frame in screen coordinates, and its title.
    virtual int32_t WindowTop() const = 0;
    virtual int32_t WindowLeft() const = 0;
    virtual int32_t WindowWidth() const = 0;
    virtual int32_t WindowHeight() const = 0;
    virtual void SetWindowTop(int32_t top) = 0;
    virtual void SetWindowLeft(int32_t left) = 0;
    virtual QString WindowTitle() const = 0;
    virtual void SetWindowTitle(const QString& title) = 0;
    // The mouse relative to the window's content area.
    virtual int32_t MouseX() const = 0;
    virtual int32_t MouseY() const = 0;

    // Repaints the game canvas at once, background cleared first; the Paint
    // scripts run inside the call.
    virtual void RefreshCanvas() = 0;

    // The window's movie player control, TheMovie.
    virtual MoviePlayer& Movie() = 0;

    // Text field, buttons, about box and text window of the command statements.
    // The text field: emptied; the insertion point put after the last
    // character (a style set there stays while it does not move); text put in
    // place of the selection (line ends CR) in the style set for it.
    virtual void ClearField() = 0;
    virtual void FieldMoveToEnd() = 0;
    virtual void FieldInsert(const QString& text) = 0;
    // The style of text inserted at the insertion point next.
    enum class FieldStyle { Bold, Condense, Italic, Underline };
    virtual void SetFieldColor(const QColor& colour) = 0;
    virtual void SetFieldFont(const QString& font) = 0;
    virtual void SetFieldSize(float points) = 0;
    virtual void SetFieldStyle(FieldStyle style, bool on) = 0;
    // Opens an input line at the end of the field and returns at once.
    virtual void OpenInput() = 0;
    // The current card's button count; its buttons count from 1.
    virtual int32_t CardButtonCount() const = 0;
    // Presses the button as a click does: its action runs inside the call.
    virtual void PushButton(int32_t button) = 0;
    virtual void SetButtonCaption(int32_t button, const QString& caption) = 0;
    enum class ButtonFlag { Visible, Enabled, Bold, Italic, Underline };
    virtual void SetButtonFlag(int32_t button, ButtonFlag flag, bool on) = 0;
    // The game's about box with the game's about text; returns at once.
    virtual void AboutWindow() = 0;
    // The text window (opened when needed): title and text, size, then
    // centred on the main screen.
    virtual void SetTextWindow(const QString& title, const QString& text) = 0;
    virtual void SetTextWindowSize(int32_t width, int32_t height) = 0;
    virtual void CenterTextWindow() = 0;
};
