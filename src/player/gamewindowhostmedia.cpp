// The sound and movie operations that the interpreter asks of the game window.
#include "framework/movieplayer.h"
#include "player/gamewindow.h"

void GameWindow::PlaySound(const QByteArray& name)
{
    PlaySound(name, false);
}

bool GameWindow::SoundIsPlaying(const QVSoundPtr& sound)
{
    return IsSoundPlaying(sound);
}

MoviePlayer& GameWindow::Movie()
{
    if (!TheMovie) {
        // As designed: hidden, 8 by 8 at left 271, top 324.
        TheMovie = MoviePlayer::create(content());
        TheMovie->setLeft(271);
        TheMovie->setTop(324);
        TheMovie->setWidth(8);
        TheMovie->setHeight(8);
    }
    return *TheMovie;
}
