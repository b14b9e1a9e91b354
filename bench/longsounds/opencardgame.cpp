/*
 * Describes the sounds and puts together a one-card script that differs between the games only in
 * the loop's name.
 */
#include "opencardgame.h"

#include "gamefile.h"

std::vector<Track> OpenCardGame::tracks()
{
    // Both loops can share band 1 because a game's script starts just one of them.
    return {Tracks::chirped("ctl1", 0, 0.4, QStringLiteral("wav")),
            Tracks::chirped(Streamed, 1, 3.25, QStringLiteral("mp3")),
            Tracks::chirped(Whole, 1, 2.75, QStringLiteral("mp3"))};
}

bool OpenCardGame::write(const std::vector<Track>& tracks, const char* loop, const QString& folder)
{
    using GameFile::mark;
    return GameFile::write(tracks,
                           mark("open") + "PLAYSOUND \"ctl1\"\rLOOPSOUND \"" + QByteArray(loop) + "\"\rWAIT 120\r"
                               + mark("done") + "QUIT\r",
                           folder);
}
