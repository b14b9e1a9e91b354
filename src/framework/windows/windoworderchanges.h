#pragma once

#include <QObject>

class Window;

// Tells those who follow the front-to-back order of the open windows that a
// window came to the front, once it stands there.
class WindowOrderChanges : public QObject {
    Q_OBJECT
public:
    static WindowOrderChanges& instance();

signals:
    void broughtToFront(Window* window);
};
