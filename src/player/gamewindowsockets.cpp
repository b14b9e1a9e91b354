#include "player/gamewindow.h"

#include "player/gamenetwork.h"

void GameWindow::RunSocketScripts(int32_t event)
{
    const QVCardPtr shown = CurrentCard();
    ExecuteScript(shown ? shown->CompiledScripts[size_t(event)] : 0, CardLocation(state.card, event), nullptr);
    // The global script runs whether or not the game still runs; the
    // interpreter runs nothing once it has stopped.
    ExecuteScript(GlobalScript(event), GlobalLocation(event), nullptr);
}
