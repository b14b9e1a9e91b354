#pragma once

#include <QList>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CompiledTables;
class GameSession;
class GameWindow;
class MainWin;
class ScriptExecutor;
class Window;

// A game run inside the editor: hides the editor's windows, hands the card
// editor window's project (its own card, sound and sprite objects) to the
// game window and shows the first card; when the run ends with the editor
// asked back, brings the editor windows back in their former order. Saving
// first, the old-sound check and the compile come before, from the command
// that starts the run.
class GameRun {
public:
    // Connects a caller's handlers to the run before its first card.
    using Wiring = std::function<void(GameSession&)>;

    // Starts the run of the editor's project from that card with the compiled
    // program; the game window's interpreter runs the scripts unless a runner
    // (not owned) is given. Returns the game window, or nullptr when the run
    // already ended.
    static GameWindow* RunGame(MainWin& editor, int32_t card, std::shared_ptr<CompiledTables> program,
                               ScriptExecutor* executor, const Wiring& wiring = {});
    // True while a game runs inside the editor.
    static bool Running();

    // The editor windows hidden by the run, front first; palettes excluded.
    static const QList<QPointer<Window>>& WindowOrder();

    // Shows again, in their former order, the editor windows hidden when the
    // run started; the card editor window's palettes when it is in front.
    static void RestoreEditorWindows(MainWin* editor);

private:
    static QList<QPointer<Window>> windowOrder_;
    // The application's quit-on-last-window setting before the run.
    static std::optional<bool> quitOnLastWindowClosed_;
};
