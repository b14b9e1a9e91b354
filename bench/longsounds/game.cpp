/*
 * Puts the whole measurement into one Open Card script: many loops started at once, one burst
 * restarted quickly, then tracks switched one for the next.
 */
#include "game.h"

#include "gamefile.h"

namespace {

using GameFile::mark;

QByteArray switched(int i)
{
    return "\"c" + QByteArray::number(Game::switchedTrack(i)) + "\"";
}

QByteArray script()
{
    QByteArray text = mark("ready") + "WAIT 60\rLET T = TICKS\r";
    for (int i = 1; i <= Tracks::Loops; ++i)
        text += "LOOPSOUND \"a" + QByteArray::number(i) + "\"\r";
    text += "LET A = TICKS - T\r" + mark("loops", "A") + "WAIT 600\r" + mark("memory") + "STOPSOUND\rWAIT 60\r";
    text += "LET T = TICKS\r";
    for (int i = 0; i < Game::Restarts; ++i)
        text += mark("restart") + "PLAYSOUND \"burst\"\rWAIT " + QByteArray::number(Game::RestartTicks) + "\r";
    // B spans the marks and WAITs as well as the PLAYSOUNDs: 40 restarts of 3 ticks ask for 120
    // ticks of waiting alone.
    text += "LET B = TICKS - T\r" + mark("restarts", "B") + "WAIT 90\rSTOPSOUND\rWAIT 60\r";
    text += mark("switch") + "LOOPSOUND " + switched(0) + "\r";
    for (int i = 1; i <= Game::Switches; ++i) {
        // Switch 1 stops "c1" before it loops "c2"; naming the old track leaves the new one
        // untouched.
        text += "WAIT " + QByteArray::number(Game::SwitchTicks) + "\r" + mark("switch") + "STOPSOUND " + switched(i - 1)
                + "\rLOOPSOUND " + switched(i) + "\r";
    }
    return text + "WAIT " + QByteArray::number(Game::SwitchTicks) + "\rSTOPSOUND\r" + mark("done") + "QUIT\r";
}

}

bool Game::write(const std::vector<Track>& tracks, const QString& folder)
{
    return GameFile::write(tracks, script(), folder);
}
