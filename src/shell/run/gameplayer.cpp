/*
 * Passes the shell's calls on to a run's game window or its session, and turns a null window into
 * 0 or into no action.
 */
#include "shell/run/gameplayer.h"

#include "player/game/gamewindow.h"

GamePlayer::~GamePlayer() = default;

qint32 GamePlayer::card(const GameWindow* game) const
{
    return game ? game->card() : 0;
}

quint32 GamePlayer::CardScript(const GameWindow* game, qint32 event) const
{
    const QVCardPtr shown = game ? game->CurrentCard() : nullptr;
    // The event is checked against 0 and EventCount before it indexes CompiledScripts, so a number
    // out of range gives 0, just as a window without a current card does.
    return shown && event >= 0 && event < QVCard::EventCount ? shown->CompiledScripts[size_t(event)] : 0;
}

quint32 GamePlayer::GlobalScript(const GameWindow* game, qint32 event) const
{
    return game ? game->session().GlobalScript(event) : 0;
}

void GamePlayer::ExecuteScript(GameWindow* game, quint32 script, const QString& location)
{
    if (game)
        game->session().ExecuteScript(script, location, nullptr);
}

void GamePlayer::ShowDesktopShield(GameWindow* game)
{
    if (game)
        game->ShowDesktopShield();
}

void GamePlayer::ShowGameWindow(GameWindow* game)
{
    // Showing alone may leave the window behind others, so it is raised as well.
    if (game) {
        game->show();
        game->raise();
    }
}

void GamePlayer::CloseUpGame(GameWindow* game, bool restoreEditor)
{
    if (game)
        game->session().CloseUpGame(restoreEditor);
}

void GamePlayer::AboutWindow(GameWindow* game, const QString& text)
{
    if (game)
        game->ShowAbout(text);
}
