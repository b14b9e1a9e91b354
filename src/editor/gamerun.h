#pragma once

#include "player/editorrestore.h"

#include <QList>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>

class CompiledTables;
class ScriptExecutor;
class Window;

// A game run inside the editor: hides the editor's windows, hands the card
// editor window's project (its own card, sound and sprite objects) to the
// game window and shows the first card; at the end of the run brings the
// editor windows back in their former order. Saving first, the old-sound
// check and the compile come before, from the command that starts the run.
class GameRun : public EditorRestore {
public:
    // Starts the run of the open project from that card with the compiled
    // program; the game window's interpreter runs the scripts unless a runner
    // (not owned) is given. Nothing without a card editor window.
    static void RunGame(int32_t card, std::shared_ptr<CompiledTables> program, ScriptExecutor* executor);
    // True while a game runs inside the editor.
    static bool Running();

    // The editor windows hidden by the run, front first; palettes excluded.
    static const QList<QPointer<Window>>& WindowOrder();

    void RestoreEditorWindows() override;

    // The one restorer, installed as the player's EditorRestore at start-up.
    static GameRun& instance();

private:
    static QList<QPointer<Window>> windowOrder_;
    // The application's quit-on-last-window setting before the run.
    static std::optional<bool> quitOnLastWindowClosed_;
};
