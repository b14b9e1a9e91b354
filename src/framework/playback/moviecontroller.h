#pragma once

#include <QWidget>
#include <cstdint>

class QMediaPlayer;
class QSlider;
class QToolButton;

// The strip under a movie with which the player pauses and seeks: a
// play/pause button, and for the full kind a position slider beside it.
class MovieController : public QWidget {
    Q_OBJECT
public:
    MovieController(QMediaPlayer& player, QWidget* parent);

    // 1: the button alone; any other kind but 0: button and slider.
    void setKind(int32_t kind);

    QToolButton* PlayButton = nullptr;
    QSlider* Position = nullptr;

private:
    void togglePlay();
    void showState();

    QMediaPlayer& player_;
};
