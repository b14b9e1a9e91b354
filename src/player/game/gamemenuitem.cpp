#include "player/game/gamemenuitem.h"

#include "framework/dialogs/dialogtools.h"
#include "player/game/gamewindow.h"

#include <QAction>
#include <QPointer>

GameMenuItem::GameMenuItem(QVGameMenuItemPtr item, int32_t index, GameWindow& window)
    : item_(std::move(item)), index_(index), window_(&window)
{
    setText(item_->Text);
    // A single key is a command key with Cmd, as the game menu editor keeps it.
    const QString key = item_->CommandKey.trimmed();
    if (key.size() == 1)
        setCommandKey(QStringLiteral("Cmd+") + key.toUpper());
    else if (!key.isEmpty())
        setCommandKey(key);
    connect(action(), &QAction::triggered, this, [this] { Event_Action(); });
}

void GameMenuItem::EnableMenu()
{
    setEnabled(true);
}

void GameMenuItem::Event_Action()
{
    const QPointer<GameWindow> window = window_;
    if (!window)
        return;
    // A QUIT in the script closes the window, whose close takes this item
    // out of the menu and deletes it: nothing of it is read afterwards.
    const QVGameMenuItemPtr item = item_;
    const int32_t index = index_;
    try {
        window->session().ExecuteScript(item->compiledScript, ScriptLocation::GameMenuItem(index, item->Text), nullptr);
    } catch (const std::exception& error) {
        if (window) {
            window->session().ShowError(window->session().state.ScriptLocation, 0,
                                        DialogTools::ErrorToString(error) + QStringLiteral(" (QVGameMenuItem.Action)"));
        }
    }
}
