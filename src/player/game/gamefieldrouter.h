#pragma once

#include <QObject>
#include <QPointer>

class GameWindow;

// Hands the keys typed into the game text field to the window's
// GameField_KeyDown first. A key it consumes goes no further; any other the
// field handles itself. Either way the key stops at the field, so the
// window's own Key Down event never sees it a second time. The Edit menu's
// command keys go to the field alone. The field learns from the window where
// the text the player may change begins.
class GameFieldRouter : public QObject {
    Q_OBJECT
public:
    explicit GameFieldRouter(GameWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<GameWindow> window_;
    // Set while the field handles a key that the window passed on.
    bool passing_ = false;
};
