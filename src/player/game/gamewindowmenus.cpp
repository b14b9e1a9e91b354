// The run-time menu bar as one run of the game sets it up and leaves it.
#include "player/game/gamewindow.h"

#include "framework/core/framework.h"
#include "player/game/gamemenuitem.h"
#include "player/game/runtimemenu.h"

#include <QMenuBar>

void GameWindow::installRuntimeMenu()
{
    menuBar_ = RuntimeMenu::Install(this, true);
}

void GameWindow::adjustRuntimeMenu()
{
    const Project& project = *setup().project;
    const GameSettings& settings = project.Settings;
    menuBar_->setVisible(!settings.hidemenubar);

    RuntimeMenu::FileNew()->setVisible(settings.HasNewMenu);
    RuntimeMenu::FileOpen()->setVisible(settings.HasOpenSaveMenus);
    RuntimeMenu::FileSave()->setVisible(settings.HasOpenSaveMenus);
    RuntimeMenu::FileBarOne()->setVisible(settings.HasNewMenu || settings.HasOpenSaveMenus);
    MenuItem* gameMenu = RuntimeMenu::GameMenu();
    gameMenu->setVisible(settings.HasGameMenu);
    // The Debug menu is the author's. Its items go too: a hidden item's
    // command key does nothing.
    for (MenuItem* debug : {RuntimeMenu::DebugMenu(), RuntimeMenu::DebugRestartGame(), RuntimeMenu::DebugGotocard(),
                            RuntimeMenu::DebugShowVariable()})
        debug->setVisible(!setup().standalone);

    const QString& name = setup().gameName;
    RuntimeMenu::AboutGame()->setText(QStringLiteral("About ") + name + QStringLiteral("\u2026"));
    RuntimeMenu::GameHelp()->setText(name + QStringLiteral(" Help"));
    RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit ") + name);

    if (!settings.HasGameMenu)
        return;
    gameMenu->setText(settings.GameMenuName);
    for (size_t i = 0; i < project.GameMenuItems.size(); ++i) {
        gameMenu->Append(new GameMenuItem(project.GameMenuItems[i], int32_t(i), *this));
        Framework::yield();
    }
    RuntimeMenu::ShareCommandKeys();
}

void GameWindow::releaseRuntimeMenu()
{
    RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit Viririv"));
    const Project& project = *setup().project;
    if (!project.Settings.HasGameMenu)
        return;
    // Takes away what the opening appended, so the next run starts from an empty Game menu.
    MenuItem* gameMenu = RuntimeMenu::GameMenu();
    for (size_t i = 0; i < project.GameMenuItems.size() && gameMenu->Count() > 0; ++i) {
        gameMenu->Remove(0);
        Framework::yield();
    }
}

MenuBar* GameWindow::PromptMenuBar() const
{
    return setup().project->Settings.hidemenubar ? nullptr : RuntimeMenu::instance();
}
