// The about box and text window that the interpreter asks of the game window.
#include "player/game/gamewindow.h"

#include "framework/windows/windowmodule.h"
#include "player/game/gameabout.h"
#include "player/game/textwindow.h"

// The game's about box and the text window of the command statements.

void GameWindow::AboutWindow()
{
    ShowAbout(setup().project->Settings.AboutTXT);
}

void GameWindow::ShowAbout(const QString& text)
{
    GameAbout* about = about_.open(this);
    keepInFrontOfBackdrop(about);
    about->AboutWindow(text);
}

void GameWindow::SetTextWindow(const QString& title, const QString& text)
{
    TextWindow* window = text_.open(*this);
    keepInFrontOfBackdrop(window);
    window->ShowText(title, text);
}

void GameWindow::SetTextWindowSize(int32_t width, int32_t height)
{
    if (TextWindow* window = text_.get())
        window->resize(width, height);
}

void GameWindow::CenterTextWindow()
{
    if (TextWindow* window = text_.get())
        WindowModule::Center(window);
}
