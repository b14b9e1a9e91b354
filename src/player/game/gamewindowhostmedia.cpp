// The movie that the movie statements ask of the game window.
#include "framework/playback/movieplayer.h"
#include "player/game/gamewindow.h"

MoviePlayer& GameWindow::Movie()
{
    if (!theMovie_) {
        // As designed: hidden, 8 by 8 at left 271, top 324.
        theMovie_ = MoviePlayer::create(content());
        theMovie_->setLeft(271);
        theMovie_->setTop(324);
        theMovie_->setWidth(8);
        theMovie_->setHeight(8);
    }
    return *theMovie_;
}
