#pragma once

#include <QString>

// What the shell needs of the game that runs inside the editor: the game
// window's card, its compiled scripts and the windows of a run. Not a seam:
// the shell sits above the player and calls it directly; with no game window
// open there is no card and nothing runs. The application object holds one;
// tests hand it a fake.
class GamePlayer {
public:
    virtual ~GamePlayer();

    // The card the game window shows; 0 until it shows its first.
    virtual qint32 card() const;
    // The compiled script of a card event of the card shown, and of a global
    // event (0 for none).
    virtual quint32 CardScript(qint32 event) const;
    virtual quint32 GlobalScript(qint32 event) const;
    // Runs a compiled script, reporting its errors under the location text.
    virtual void ExecuteScript(quint32 script, const QString& location);
    // The black window behind a game that hides the desktop, and the game window.
    virtual void ShowDesktopShield();
    virtual void ShowGameWindow();
    // Ends the run; with true the editor windows come back.
    virtual void CloseUpGame(bool restoreEditor);
    // The running game's about box.
    virtual void AboutWindow(const QString& text);
};
