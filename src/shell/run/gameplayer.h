#pragma once

#include <QString>

class GameWindow;

// What the shell needs of the game that runs inside the editor: the game
// window's card, its compiled scripts and the windows of a run. Not a seam:
// the shell sits above the player and calls it directly; each call takes the
// game window of the run, and with none (nullptr) there is no card and
// nothing runs. The application object holds one; tests hand it a fake.
class GamePlayer {
public:
    virtual ~GamePlayer();

    // The card the game window shows; 0 until it shows its first.
    virtual qint32 card(const GameWindow* game) const;
    // The compiled script of a card event of the card shown, and of a global
    // event (0 for none).
    virtual quint32 CardScript(const GameWindow* game, qint32 event) const;
    virtual quint32 GlobalScript(const GameWindow* game, qint32 event) const;
    // Runs a compiled script, reporting its errors under the location text.
    virtual void ExecuteScript(GameWindow* game, quint32 script, const QString& location);
    // The black window behind a game that hides the desktop, and the game window.
    virtual void ShowDesktopShield(GameWindow* game);
    virtual void ShowGameWindow(GameWindow* game);
    // Ends the run; with true the editor windows come back.
    virtual void CloseUpGame(GameWindow* game, bool restoreEditor);
    // The running game's about box, with that text.
    virtual void AboutWindow(GameWindow* game, const QString& text);
};
