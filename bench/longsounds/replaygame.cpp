/*
 * Builds two scripts around the same four PLAYSOUNDs: one repeats the group in a single card, the
 * other plays it once per Open Card and moves on to the other card. In both, the mark stands right
 * before the first PLAYSOUND, after the WAIT, so that the pause does not count towards the starts.
 */
#include "replaygame.h"

#include "gamefile.h"

namespace {

using GameFile::mark;

const QByteArray Plays = "PLAYSOUND \"u1\"\rPLAYSOUND \"u2\"\rPLAYSOUND \"u3\"\rPLAYSOUND \"u4\"\r";

// Card n's Open Card in the game of two cards: G counts the groups played.
QByteArray openCard(int n)
{
    // The count is tested before GOTOCARD, so the last group ends in QUIT; 3 - n turns card 1 to 2
    // and card 2 to 1.
    return "WAIT 30\r" + mark("group") + Plays + "WAIT 90\rLET G = G + 1\rIF G = "
           + QByteArray::number(ReplayGame::CardGroups) + " THEN\r" + mark("done") + "QUIT\rEND IF\rGOTOCARD "
           + QByteArray::number(3 - n) + "\r";
}

}

std::vector<Track> ReplayGame::tracks()
{
    return {Tracks::chirped("u1", 0, 0.5, QStringLiteral("wav")), Tracks::chirped("u2", 1, 20, QStringLiteral("mp3")),
            Tracks::chirped("u3", 2, 20, QStringLiteral("ogg")), Tracks::chirped("u4", 3, 20, QStringLiteral("flac"))};
}

bool ReplayGame::write(const std::vector<Track>& tracks, const QString& folder)
{
    QByteArray script;
    for (int i = 0; i < Groups; ++i)
        script += "STOPSOUND\rWAIT 30\r" + mark("group") + Plays + "WAIT 90\r";
    return GameFile::write(tracks, script + mark("done") + "QUIT\r", folder);
}

bool ReplayGame::writeCards(const std::vector<Track>& tracks, const QString& folder)
{
    return GameFile::write(tracks, {{openCard(1), "STOPSOUND\r"}, {openCard(2), "STOPSOUND\r"}}, folder);
}
