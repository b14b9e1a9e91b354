// The movie that the movie statements ask of the game window.
#include "framework/movieplayer.h"
#include "player/gamewindow.h"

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
