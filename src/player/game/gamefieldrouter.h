#pragma once

#include <QObject>
#include <QPointer>

class GameWindow;
class QInputMethodEvent;
class QKeyEvent;

// Hands the keys typed into the game text field to the window's
// GameField_KeyDown first. A key it consumes goes no further; any other the
// field handles itself, and while an entry is open the field keeps every
// key, so that none goes on to the window's own Key Down. The Edit menu's
// command keys go to the field alone. What an input method commits (a letter
// composed with a dead key) comes as typed keys while the field is read-only,
// and its unfinished composition never shows there; while an entry is open
// the field takes it as it comes. The field learns from the window where the
// text the player may change begins.
class GameFieldRouter : public QObject {
    Q_OBJECT
public:
    explicit GameFieldRouter(GameWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool routeKey(QKeyEvent& event);
    bool routeCommit(const QInputMethodEvent& event);

    QPointer<GameWindow> window_;
    // Set while the field handles a key that the window passed on.
    bool passing_ = false;
};
