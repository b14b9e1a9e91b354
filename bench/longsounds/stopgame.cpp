/*
 * Builds the stop game's script as text and hands it with the tracks to GameFile to be written.
 */
#include "stopgame.h"

#include "gamefile.h"

namespace {

using GameFile::mark;

QByteArray script()
{
    // The "restart" mark stands inside the FOR loop, so each pass makes one.
    return mark("ready") + "WAIT 30\rLOOPSOUND \"burst\"\rLOOPSOUND \"flac\"\rWAIT 60\r" + mark("stop")
           + "STOPSOUND \"flac\"\rFOR I = 1 TO " + QByteArray::number(StopGame::Restarts) + "\r" + mark("restart")
           + "LOOPSOUND \"burst\"\rWAIT " + QByteArray::number(StopGame::RestartTicks) + "\rNEXT\r" + mark("wav")
           + "PLAYSOUND \"wav\"\rWAIT 90\r" + mark("done") + "QUIT\r";
}

}

bool StopGame::write(const std::vector<Track>& tracks, const QString& folder)
{
    return GameFile::write(tracks, script(), folder);
}
