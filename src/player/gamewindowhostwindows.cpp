#include "player/gamewindow.h"

// The game's about box and the text window of the command statements.

void GameWindow::AboutWindow() {}

void GameWindow::SetTextWindow(const QString&, const QString&) {}

void GameWindow::SetTextWindowSize(int32_t, int32_t) {}

void GameWindow::CenterTextWindow() {}
