/*
 * Builds the together game's script as text, each repeat written out in full, and hands it with
 * the tracks to GameFile.
 */
#include "togethergame.h"

#include "gamefile.h"

namespace {

using GameFile::mark;

QByteArray script()
{
    QByteArray text = mark("ready") + "WAIT 30\r";
    for (int i = 0; i < TogetherGame::Repeats; ++i) {
        text += mark("together") + "PLAYSOUND \"wav\"\rLOOPSOUND \"loop\"\rPLAYSOUND \"mp3\"\rLOOPSOUND \"flac\"\rWAIT "
                + QByteArray::number(TogetherGame::PlayTicks) + "\r" + mark("apart") + "STOPSOUND\rWAIT 15\r";
    }
    // Counts from 1 to match the names "c1" to "c5" that Tracks gives the switched tracks.
    for (int i = 1; i <= TogetherGame::FirstPlays; ++i)
        text += mark("first") + "PLAYSOUND \"c" + QByteArray::number(i) + "\"\rWAIT 30\rSTOPSOUND\rWAIT 15\r";
    return text + mark("done") + "QUIT\r";
}

}

bool TogetherGame::write(const std::vector<Track>& tracks, const QString& folder)
{
    return GameFile::write(tracks, script(), folder);
}
