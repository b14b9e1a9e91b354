// The run-time menu commands that the game window serves: About, Help and
// the Debug menu, and their enabling.
#include "player/game/gamewindow.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/numbers.h"
#include "player/game/runtimemenu.h"
#include "player/game/variableswindow.h"

namespace {

// Used both to look up the global Help script and to name its event in the location.
constexpr int kGameHelpMenu = 18;
// Card numbers reach 65535: five digits.
constexpr int kCardAnswerLength = 5;

} // namespace

// Registers one handler for each command, plus one that enables the items. The Debug handlers come
// last, so that a standalone game can leave before them.
void GameWindow::AddMenuHandlers()
{
    namespace names = MenuItemNames;
    // The commands' dialogs and scripts run the event loop: each holds the window.
    const auto held = [this](bool (GameWindow::*command)()) {
        // Captures the window and the command by value, so the handler stays valid after the local
        // helper is gone. The Hold lasts until the command has returned.
        return [this, command] {
            const GameSession::Hold hold(*session_);
            return (this->*command)();
        };
    };
    MenuHandlers::AddMenuHandler(this, names::AboutGame, held(&GameWindow::_AboutGame_Action));
    MenuHandlers::AddMenuHandler(this, names::GameHelp, held(&GameWindow::_GameHelp_Action));
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
    // A built game's player has no Debug menu.
    if (setup().standalone)
        return;
    MenuHandlers::AddMenuHandler(this, names::DebugShowVariable, held(&GameWindow::_DebugShowVariable_Action));
    MenuHandlers::AddMenuHandler(this, names::DebugRestartGame, held(&GameWindow::_DebugRestartGame_Action));
    MenuHandlers::AddMenuHandler(this, names::DebugGotocard, held(&GameWindow::_DebugGotocard_Action));
}

// Works from the project's settings and mostly switches items on; an item whose setting is off is
// left as it was, not disabled.
void GameWindow::Event_EnableMenuItems()
{
    try {
        // Without an installed run-time menu bar there is nothing to enable.
        if (!menuBar_)
            return;
        const GameSettings& settings = setup().project->Settings;
        if (settings.HasNewMenu)
            RuntimeMenu::FileNew()->setEnabled(true);
        if (settings.HasOpenSaveMenus) {
            RuntimeMenu::FileOpen()->setEnabled(true);
            RuntimeMenu::FileSave()->setEnabled(true);
        }
        // The application may have no menu bar, and the bar may have no such item; either case is
        // skipped.
        if (MenuBar* editor = MenuBar::application()) {
            if (MenuItem* help = editor->find(MenuItemNames::HelpHelp))
                help->setEnabled(false);
        }
        if (!setup().standalone)
            RuntimeMenu::DebugShowVariable()->setEnabled(true);
    } catch (const std::exception& error) {
        // An exception is reported here and does not travel on into the menu code that asked for
        // the enabling.
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.EnableMenuItems"));
    }
}

bool GameWindow::_AboutGame_Action()
{
    AboutWindow();
    return true;
}

bool GameWindow::_DebugShowVariable_Action()
{
    // ShowViewer may return a viewer that is already open behind other windows, hence the show and
    // raise that follow.
    VariablesWindow* viewer = ShowViewer();
    viewer->show();
    viewer->raise();
    return true;
}

bool GameWindow::_DebugRestartGame_Action()
{
    // The restart ends the run this window belongs to while its own command is still executing;
    // the Hold taken by the handler in AddMenuHandlers covers that time.
    session_->RestartGame();
    return true;
}

bool GameWindow::_GameHelp_Action()
{
    // No graphics are passed, as this script runs from a menu and not within a paint.
    session_->ExecuteScript(session_->GlobalScript(kGameHelpMenu), GlobalLocation(kGameHelpMenu), nullptr);
    return true;
}

// Returns true on each path, also after a cancelled prompt or a refused number: the command counts
// as handled.
bool GameWindow::_DebugGotocard_Action()
{
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Go directly to the following card:"), QString(),
                             QStringLiteral("Go To Card"), kCardAnswerLength, answer, true, this))
        return true;
    // Text that is not a number converts to 0, which the range test below refuses, so it needs no
    // check of its own.
    const int32_t n = Numbers::toInt32(answer.trimmed().toDouble());
    const int32_t cards = setup().project->Settings.numcards;
    // With 12 cards, 1 and 12 pass while 0 and 13 are refused. ChangeCard is reached only with a
    // number in this range.
    if (n < 1 || n > cards) {
        DialogTools::FatalVerbose(QStringLiteral("Sorry, ") + answer.trimmed() +
                                      QStringLiteral(" is not a valid card for this project."),
                                  QStringLiteral("Valid cards for this project are 1 through ") +
                                      QString::number(cards) +
                                      QStringLiteral(". To add more cards, please use the Game Setup window."));
        return true;
    }
    session_->ChangeCard(n);
    return true;
}
