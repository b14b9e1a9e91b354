#include "shell/run/gameplayer.h"

#include "player/game/gameabout.h"
#include "player/game/gamewindow.h"

GamePlayer::~GamePlayer() = default;

qint32 GamePlayer::card() const
{
    const GameWindow* game = GameWindow::Existing();
    return game ? game->card() : 0;
}

quint32 GamePlayer::CardScript(qint32 event) const
{
    const GameWindow* game = GameWindow::Existing();
    const QVCardPtr shown = game ? game->CurrentCard() : nullptr;
    return shown && event >= 0 && event < QVCard::EventCount ? shown->CompiledScripts[size_t(event)] : 0;
}

quint32 GamePlayer::GlobalScript(qint32 event) const
{
    const GameWindow* game = GameWindow::Existing();
    return game ? game->session().GlobalScript(event) : 0;
}

void GamePlayer::ExecuteScript(quint32 script, const QString& location)
{
    if (GameWindow* game = GameWindow::Existing())
        game->session().ExecuteScript(script, location, nullptr);
}

void GamePlayer::ShowDesktopShield()
{
    if (GameWindow* game = GameWindow::Existing())
        game->ShowDesktopShield();
}

void GamePlayer::ShowGameWindow()
{
    if (GameWindow* game = GameWindow::Existing()) {
        game->show();
        game->raise();
    }
}

void GamePlayer::CloseUpGame(bool restoreEditor)
{
    if (GameWindow* game = GameWindow::Existing())
        game->session().CloseUpGame(restoreEditor);
}

void GamePlayer::AboutWindow(const QString& text)
{
    GameAbout::AboutWindow(text);
}
