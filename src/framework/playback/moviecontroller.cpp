/*
 * Builds a play/pause button and a position slider and ties them to a media player in both
 * directions. The player's signals set the icon, range and thumb, while clicks and drags call the
 * player. The button does not change its own icon but waits for the player's change of state.
 */
#include "framework/playback/moviecontroller.h"

#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <climits>

MovieController::MovieController(QMediaPlayer& player, QWidget* parent) : QWidget(parent), player_(player)
{
    setObjectName(QStringLiteral("MovieController"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    PlayButton = new QToolButton(this);
    PlayButton->setAutoRaise(true);
    PlayButton->setFocusPolicy(Qt::NoFocus);
    PlayButton->setIconSize(QSize(12, 12));
    Position = new QSlider(Qt::Horizontal, this);
    Position->setFocusPolicy(Qt::NoFocus);
    Position->setRange(0, 0);
    row->addWidget(PlayButton);
    row->addWidget(Position, 1);

    connect(PlayButton, &QToolButton::clicked, this, &MovieController::togglePlay);
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &MovieController::showState);
    // Positions are 64-bit and slider values int, so both are capped at INT_MAX.
    connect(&player_, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { Position->setRange(0, int(qMin<qint64>(duration, INT_MAX))); });
    connect(&player_, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // While the user drags, playback must not pull the thumb away.
        if (!Position->isSliderDown())
            Position->setValue(int(qMin<qint64>(position, INT_MAX)));
    });
    // sliderMoved comes from dragging and not from setValue, so the updates above do not seek the
    // player again.
    connect(Position, &QSlider::sliderMoved, this, [this](int position) { player_.setPosition(position); });
    connect(Position, &QSlider::actionTriggered, this, [this] {
        // A click on the groove moves the thumb after this signal.
        if (!Position->isSliderDown())
            player_.setPosition(Position->sliderPosition());
    });
    // The signal reports only later changes, so the first icon is set here.
    showState();
}

void MovieController::setKind(int32_t kind)
{
    Position->setVisible(kind != 1);
}

void MovieController::togglePlay()
{
    // Paused and stopped both lead to play(), which is skipped without a source.
    if (player_.playbackState() == QMediaPlayer::PlayingState)
        player_.pause();
    else if (!player_.source().isEmpty())
        player_.play();
}

void MovieController::showState()
{
    const bool playing = player_.playbackState() == QMediaPlayer::PlayingState;
    PlayButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}
