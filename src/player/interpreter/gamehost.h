#pragma once

#include "framework/folderitem.h"
#include "model/qvsound.h"
#include "model/qvsprite.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

class MoviePlayer;
class RunLocation;

// What the script interpreter asks of the game window beyond the plain state
// of GameState: error reports, the end of the game, card changes, the master
// timer, the clock, the event loop, the window's place and the variables
// viewer. The game window implements it; tests use a fake.
class GameHost
{
public:
    virtual ~GameHost() = default;

    // The scripting-exception dialog for the game's run-time errors. The
    // interpreter clears GameState::Running before it calls this; the host
    // stops the master timer, forgets TimerScript and carries out the author's
    // choice before it returns.
    virtual void ShowError(const RunLocation& location, int32_t line, const QString& message) = 0;
    // Ends the game: runs the Close Card and Close Game scripts while the game
    // still runs, clears Running and closes the game's windows; with restore
    // the editor's windows come back.
    virtual void CloseUpGame(bool restore) = 0;
    // Shows card 1 to CardCount(), with its Close Card and Open Card scripts,
    // before it returns.
    virtual void ChangeCard(int32_t card) = 0;
    virtual int32_t CardCount() const = 0;

    // True when the user asks to end the game (cancel with the Option key);
    // asked as a run starts and after each turn of the event loop.
    virtual bool CancelRequested() = 0;
    // The clock in ticks, 60 to a second.
    virtual int32_t Ticks() = 0;
    // Lets the event loop run (timers, input, repaints); may run scripts.
    virtual void Yield() = 0;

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
    // True while any sound of the game plays.
    virtual bool IsSoundPlaying() = 0;

    // Repaints the game canvas at once, background cleared first; the Paint
    // scripts run inside the call.
    virtual void RefreshCanvas() = 0;

    // The variables viewer, while it is open (GameState::VarWinOpen): rewrite
    // one row (kind 0 number variable, 1 string variable, 2 number array,
    // 3 string array), or empty the list.
    virtual void UpdateRow(int32_t index, int32_t kind) = 0;
    virtual void DeleteAllRows() = 0;

    // Script files: the folder that scripts' file names are relative to.
    virtual FolderItem ScriptFolder() const = 0;

    // Sprites, sounds, the movie and picture files of the sprite, sound, movie
    // and drawing statements: the window's own operations of the same names.
    virtual QVSpritePtr GetSprite(const QByteArray& name) const = 0;
    virtual QVSoundPtr GetSound(const QByteArray& name) const = 0;
    // Plays the sound once without waiting; a name no sound has is reported
    // at the running statement.
    virtual void PlaySound(const QByteArray& name) = 0;
    // None loops LastSound, stops every sound, asks about every sound.
    virtual void LoopSound(const QVSoundPtr& sound) = 0;
    virtual void StopSound(const QVSoundPtr& sound) = 0;
    virtual bool SoundIsPlaying(const QVSoundPtr& sound) = 0;
    // The window's movie player control, TheMovie.
    virtual MoviePlayer& Movie() = 0;

    // Text field, buttons, about box, text window and files of the command statements.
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
