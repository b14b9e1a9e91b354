#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <deque>

class GameWindow;
class QWidget;

// Turns the Qt events of the game window, its content area and its card
// canvas into the window's game events, pointer positions in window (content)
// coordinates, and the card buttons' clicks into GameButton_Action. The text
// an input method commits to the window reaches Key Down as typed keys. A
// press that the window takes is followed by its drags and its release; the
// others are not. Exceptions never travel into Qt.
class GameEventRouter : public QObject {
    Q_OBJECT
public:
    explicit GameEventRouter(GameWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A mouse event of the left button or of the pointer, in window
    // coordinates.
    struct Mouse {
        QEvent::Type type;
        QPoint at;
        bool buttonDown;
    };

    bool routeMouse(QWidget* source, QEvent* event);
    void deliver(const Mouse& mouse);

    QPointer<GameWindow> window_;
    // The press under way was taken: its drags and release are delivered.
    bool pressTaken_ = false;
    // While the window handles a press (whose search of the click areas
    // yields), and until what came meanwhile is delivered, mouse events wait
    // here in their order: a press's release never overtakes it.
    bool pressing_ = false;
    bool delivering_ = false;
    std::deque<Mouse> held_;
};
