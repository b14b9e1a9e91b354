#pragma once

class MenuBar;

// The menu bar of a prompt window: while a game runs, the game's own, or none
// when the game hides its menu bar; otherwise the application's.
class PromptMenuBar {
public:
    static MenuBar* current();
    // Makes every prompt take its menu bar from current().
    static void install();
};
