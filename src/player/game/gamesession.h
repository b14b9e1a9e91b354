#pragma once

#include "framework/core/cancelchord.h"
#include "framework/files/folderitem.h"
#include "framework/windows/window.h"
#include "model/project/onebasedlist.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"
#include "model/project/qvsprite.h"
#include "player/interpreter/gamehost.h"
#include "player/game/gamesetup.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/runlocation.h"
#include "player/interpreter/scriptresult.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class GameWindow;
class ScriptExecutor;
class ScriptInterpreter;
class VXGLGraphics;

// One run of a game: the setup it was started with, the game's cards, sounds
// and sprites (the project's own objects), the run state shared with the
// interpreter, the interpreter itself, the card changes and the end of the
// run. It is the interpreter's host; what is shown (field, buttons, window
// place, movie, timers) the interpreter asks of the window, its screen. It decides when the window may be
// deleted: never while a script or a handler of the run is under way (Hold).
// The end of the run, Restart Game, Debug Script and a built game's Quit
// after an error are its signals.
class GameSession : public QObject, public GameHost {
    Q_OBJECT
public:
    GameSession(const GameSetup& setup, GameWindow& window);
    ~GameSession() override;

    // Keeps the window, and with it this session, its interpreter and its
    // timers, while the run's own code runs: a close meanwhile deletes the
    // window only once the outermost hold of it has ended. Whatever may run
    // the event loop (a script, a yield, a dialog) holds the session.
    class Hold {
    public:
        explicit Hold(GameSession& session);

    private:
        Window::Hold window_;
    };
    // The window closes: the sockets close, the sounds stop and a run still
    // going ends with the editor back; files the scripts left open are flushed.
    void WindowClosing();

    const GameSetup& setup() const { return setup_; }
    // The run's interpreter over the setup's program, made once.
    void MakeInterpreter();
    // A script runner (not owned) in place of the run's interpreter; with
    // neither, every script does nothing.
    void setScriptExecutor(ScriptExecutor* executor) { executor_ = executor; }
    ScriptExecutor* scriptExecutor() const { return executor_; }
    // Runs one compiled script through the runner; 0 is the empty script.
    ScriptResult ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics);
    // Compiled script of a global event, 0 for none.
    uint32_t GlobalScript(int event) const;
    // The card shown (element `card` of Cards), or none before the first.
    QVCardPtr CurrentCard() const;
    // A socket event (11 Connected, 12 Received, 13 Error): the card's script
    // and then the global one.
    void RunSocketScripts(int32_t event);
    // The user asked to end the game (Ctrl+Alt+., heard in every window of
    // the program while the game runs): the dialogs that the run waits on
    // close as cancelled, and the script that waited goes no further.
    void RequestCancel();

    // Ends the run: the closing scripts (once), the run's windows close, then
    // runEnded.
    void CloseUpGame(bool restore) override;
    // A run-time script error: stops the run and its timer and reports it;
    // the choice ends the run with debugScriptRequested (quitAfterError in a
    // built game) or restartRequested.
    void ShowError(const RunLocation& location, int32_t line, const QString& message) override;
    // The run ends for Debug Script, which opens the failing script next.
    bool endsForDebugScript() const { return endsForDebugScript_; }
    // Ends the run as a close does, then asks for a new run from the start card.
    void RestartGame();

    // Sounds and library sprites of the game, by name without regard to
    // case; the first in number order wins.
    int32_t SoundCount() const;
    QVSoundPtr GetSound(const QByteArray& name) const override;
    // Plays the sound once from its start and remembers it as LastSound;
    // with wait, returns when it has ended. A name that no sound has is a
    // script error, reported at askedBy (line 0) when a card, button or
    // click area asked, else at the running statement.
    void PlaySound(const QByteArray& name, bool wait, const RunLocation& askedBy = RunLocation());
    void PlaySound(const QByteArray& name) override;
    // Restarts the sound looping; none loops LastSound.
    void LoopSound(const QVSoundPtr& sound) override;
    // None stops, or asks about, every sound of the game.
    void StopSound(const QVSoundPtr& sound) override;
    bool IsSoundPlaying(const QVSoundPtr& sound) const;
    bool IsSoundPlaying() override;
    bool SoundIsPlaying(const QVSoundPtr& sound) override;
    int32_t SpriteCount() const;
    QVSpritePtr GetSprite(const QByteArray& name) const override;
    // The file that a script's path names, by the rule of ScriptFiles::Resolve
    // with RootFolder; none for a path that would leave the allowed folders.
    FolderItem SpecialGetFolderItem(const QString& path) const;
    FolderItem ScriptFolder() const override;

    int32_t CardCount() const override;
    // True once after a cancel request.
    bool CancelRequested() override;
    int32_t Ticks() override;
    void Yield() override;
    void WaitUntil(int32_t tick) override;
    // The variables viewer's rows, while it is open.
    void UpdateRow(int32_t index, int32_t kind) override;
    void DeleteAllRows() override;

    // Goes to card n: Close Card of the old card, which becomes the recent
    // card, then the window shows the new one. A request made while the
    // Close Card script runs replaces the pending target instead of starting
    // a second change. A card out of range ends the run.
    void ChangeCard(int32_t n) override;

    // Run state shared with the interpreter.
    GameState state;
    // The game: element 1 to the count; the project's own objects.
    OneBasedList<QVCardPtr> Cards;
    OneBasedList<QVSoundPtr> Sounds;
    OneBasedList<QVSpritePtr> Sprites;
    // The folder that scripts' file names are relative to.
    FolderItem RootFolder;
    QVSoundPtr LastSound;

signals:
    // The run has ended and its windows are closing; with restoreEditor the
    // editor's windows are to come back.
    void runEnded(bool restoreEditor);
    // Restart Game: a new run from that card is wanted once the chain that
    // asked has unwound (connect queued).
    void restartRequested(int32_t startCard);
    // Debug Script: the run has ended and the author wants the script of the
    // location opened at the line.
    void debugScriptRequested(const RunLocation& location, int32_t line, const QString& message);
    // Quit after a script error in a built game: the run has ended on the error.
    void quitAfterError();

private:
    GameSetup setup_;
    GameWindow& window_;
    ScriptExecutor* executor_ = nullptr;
    std::unique_ptr<ScriptInterpreter> interpreter_;
    bool cancelRequested_ = false;
    CancelChord::Listener cancelKey_;
    // The closing scripts of a run have started.
    bool closingUp_ = false;
    bool endsForDebugScript_ = false;
    // Set while a card change runs its Close Card script; a nested request
    // only records its target here.
    bool closingCard_ = false;
    int32_t pendingCard_ = 0;
};
