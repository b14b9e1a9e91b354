/*
 * Routes the File menu's New, Open, Save and Quit to the game window given to follow(). The
 * constructor registers a handler for each command and one for enabling; the commands all ask
 * runningGame() first, so they run no script before a window is followed, after it closed or once
 * its run stopped.
 */
#include "player/standalone/playerapplication.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"

#include <QPointer>

namespace {

constexpr int kNewGameMenu = 14;
constexpr int kOpenGameMenu = 15;
constexpr int kSaveGameMenu = 16;
constexpr int kQuitGameMenu = 17;

} // namespace

PlayerApplication::PlayerApplication()
{
    namespace names = MenuItemNames;
    const struct {
        QLatin1String name;
        bool (PlayerApplication::*handler)();
    } table[] = {
        {names::FileNew, &PlayerApplication::_FileNew_Action},
        {names::FileOpen, &PlayerApplication::_FileOpen_Action},
        {names::FileSave, &PlayerApplication::_FileSave_Action},
        {names::FileQuit, &PlayerApplication::_FileQuit_Action},
    };
    for (const auto& row : table) {
        // The lambda copies the member pointer, since the table is gone when the constructor
        // returns.
        MenuHandlers::AddMenuHandler(this, row.name,
                                     MenuHandlers::Handler([this, handler = row.handler] { return (this->*handler)(); }));
    }
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

void PlayerApplication::follow(GameWindow& game)
{
    // Replaces the window followed before; the pointer turns null by itself when the window is
    // destroyed.
    game_ = &game;
}

GameWindow* PlayerApplication::runningGame() const
{
    GameWindow* game = game_;
    return game && !game->closed() && game->session().state.Running ? game : nullptr;
}

// Gives true also when no game runs and nothing was executed, whereas _FileQuit_Action gives false
// then.
bool PlayerApplication::runGlobalScript(int event)
{
    if (GameWindow* game = runningGame())
        game->session().ExecuteScript(game->session().GlobalScript(event), GameWindow::GlobalLocation(event), nullptr);
    return true;
}

bool PlayerApplication::_FileNew_Action()
{
    return runGlobalScript(kNewGameMenu);
}

bool PlayerApplication::_FileOpen_Action()
{
    return runGlobalScript(kOpenGameMenu);
}

bool PlayerApplication::_FileSave_Action()
{
    return runGlobalScript(kSaveGameMenu);
}

bool PlayerApplication::_FileQuit_Action()
{
    // Guarded, because the script run below may destroy the window; the test after it then sees
    // null.
    const QPointer<GameWindow> game = runningGame();
    if (!game)
        return false;
    game->session().ExecuteScript(game->session().GlobalScript(kQuitGameMenu), GameWindow::GlobalLocation(kQuitGameMenu),
                                  nullptr);
    // The script may have ended the run itself, or restarted the game.
    if (game && game->session().state.Running && !game->closed())
        game->session().CloseUpGame(true);
    return true;
}

void PlayerApplication::Event_EnableMenuItems()
{
    // Quit also ends a game whose run a script error stopped.
    RuntimeMenu::FileQuit()->setEnabled(true);
    // With no running game the other three items keep the state they have.
    if (!runningGame())
        return;
    // A hidden item is disabled as well.
    for (MenuItem* item : {RuntimeMenu::FileNew(), RuntimeMenu::FileOpen(), RuntimeMenu::FileSave()})
        item->setEnabled(item->Visible());
}
