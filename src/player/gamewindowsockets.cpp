#include "player/gamewindow.h"

#include "player/gamenetwork.h"

namespace {

QString eventName(int32_t event)
{
    switch (event) {
    case GameNetwork::ConnectedEvent: return QStringLiteral("Socket Connected");
    case GameNetwork::ReceivedEvent: return QStringLiteral("Socket Received");
    default: return QStringLiteral("Socket Error");
    }
}

} // namespace

void GameWindow::RunSocketScripts(int32_t event)
{
    const QString name = eventName(event);
    const QVCardPtr shown = CurrentCard();
    ExecuteScript(shown ? shown->CompiledScripts[size_t(event)] : 0, CardLocation(state.card, name), nullptr);
    // The global script runs whether or not the game still runs; the
    // interpreter runs nothing once it has stopped.
    ExecuteScript(GlobalScript(event), QStringLiteral("Global %1 Event").arg(name), nullptr);
}
