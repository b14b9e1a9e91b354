#pragma once

#include "player/interpreter/runlocation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class CompiledTables;
class GameWindow;
class MainWin;
class ScriptExecutor;
class Window;

// A game run inside the editor, owned by the application object: hides the
// editor's windows, hands the card editor window's project (its own card,
// sound and sprite objects) to the game window and shows the first card;
// when the run ends with the editor asked back, brings the editor windows
// back in their former order. Saving first, the old-sound check and the
// compile come before, from the command that starts the run. It keeps the
// game window it started and hands it to those that need it.
class GameRun : public QObject {
    Q_OBJECT
public:
    // Starts the run of the editor's project from that card with the compiled
    // program; the game window's interpreter runs the scripts unless a runner
    // (not owned) is given. Returns the game window, or nullptr when the run
    // already ended.
    GameWindow* RunGame(MainWin& editor, int32_t card, std::shared_ptr<CompiledTables> program,
                        ScriptExecutor* executor);
    // Takes a game window made for the editor's project as this run's window:
    // its ending, restart and debug requests come out of this object.
    void follow(GameWindow& game, MainWin* editor);
    // The game window of the run; nullptr before the first run and once the
    // window is gone.
    GameWindow* window() const;
    // True while a game runs inside the editor.
    bool running() const;

    // The editor windows hidden by the run, front first; palettes excluded.
    const QList<QPointer<Window>>& windowOrder() const { return windowOrder_; }

    // Shows again, in their former order, the editor windows hidden when the
    // run started; the card editor window's palettes when it is in front.
    void RestoreEditorWindows(MainWin* editor, bool activateFront);
    // The run asked for a restart has started, or will not: the next run reads
    // the window list again.
    void forgetRestartOrder() { restartOrder_.clear(); }
    // A run asked for otherwise (the editor's Run Game) takes the place of a
    // restart that still waits.
    void dropRestart() { pendingRestart_.reset(); }

signals:
    // A game window was taken as the run's window, before its first card.
    void started();
    // The run ended; with restoreEditor the editor windows are back.
    void ended(bool restoreEditor);
    // The game asked to be compiled again and run from that card. Comes from
    // the event loop once the ended run's window is gone, so that none of
    // that run's code still runs; the requests meanwhile fold into it.
    void restart(int32_t startCard);
    // The game ended on a script error whose script the author asked to see.
    void debugScript(const RunLocation& location, int32_t line, const QString& message);

private:
    void startPendingRestart();

    QPointer<GameWindow> window_;
    QList<QPointer<Window>> windowOrder_;
    // The editor windows of a run that ended asking for a restart, front first:
    // the restart's run takes them in this order. The window list may not
    // show it yet, when the window system reports the activations of windows
    // just shown after the later ones.
    QList<QPointer<Window>> restartOrder_;
    // The start card of the restart asked for, until it is acted on, and the
    // window of the run that asked: the restart waits until it is gone.
    std::optional<int32_t> pendingRestart_;
    QPointer<GameWindow> restartAfter_;
    // Those of the last run whose windows came back.
    QList<QPointer<Window>> restoredOrder_;
    // The application's quit-on-last-window setting before the run.
    std::optional<bool> quitOnLastWindowClosed_;
};
