#pragma once

#include "framework/files/folderitem.h"
#include "model/project/qvsound.h"
#include "model/project/qvsprite.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class RunLocation;

// What the script interpreter asks of the game's run beyond the plain state
// of GameState: error reports, the end of the game, card changes, the clock,
// the event loop, sounds, sprites, script files and the variables viewer.
// The game session implements it; tests use a fake. What is shown is asked
// of GameScreen.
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
    // Lets the event loop run as Yield does, sleeping until something comes
    // in or Ticks reaches the tick.
    virtual void WaitUntil(int32_t tick) = 0;

    // True while any sound of the game plays.
    virtual bool IsSoundPlaying() = 0;

    // The variables viewer, while it is open (GameState::VarWinOpen): rewrite
    // one row (kind 0 number variable, 1 string variable, 2 number array,
    // 3 string array), or empty the list.
    virtual void UpdateRow(int32_t index, int32_t kind) = 0;
    virtual void DeleteAllRows() = 0;

    // Script files: the folder that scripts' file names are relative to.
    virtual FolderItem ScriptFolder() const = 0;

    // Sprites and sounds of the sprite, sound and drawing statements.
    virtual QVSpritePtr GetSprite(const QByteArray& name) const = 0;
    virtual QVSoundPtr GetSound(const QByteArray& name) const = 0;
    // Plays the sound once without waiting; a name no sound has is reported
    // at the running statement.
    virtual void PlaySound(const QByteArray& name) = 0;
    // None loops LastSound, stops every sound, asks about every sound.
    virtual void LoopSound(const QVSoundPtr& sound) = 0;
    virtual void StopSound(const QVSoundPtr& sound) = 0;
    virtual bool SoundIsPlaying(const QVSoundPtr& sound) = 0;
};
