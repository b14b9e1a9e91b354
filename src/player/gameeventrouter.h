#pragma once

#include <QObject>
#include <QPointer>

class GameWindow;
class QWidget;

// Turns the Qt events of the game window, its content area and its card
// canvas into the window's game events, pointer positions in window (content)
// coordinates, and the card buttons' clicks into GameButton_Action. A press
// that the window takes is followed by its drags and its release; the others
// are not. Exceptions never travel into Qt.
class GameEventRouter : public QObject {
    Q_OBJECT
public:
    explicit GameEventRouter(GameWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool routeMouse(QWidget* source, QEvent* event);

    QPointer<GameWindow> window_;
    // The press under way was taken: its drags and release are delivered.
    bool pressTaken_ = false;
};
