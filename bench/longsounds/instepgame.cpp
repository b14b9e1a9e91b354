/*
 * Writes a one-card game that starts drums and melody in consecutive statements.
 */
#include "instepgame.h"

#include "gamefile.h"

std::vector<Track> InStepGame::tracks()
{
    return {Tracks::chirped("drums", DrumsBand, DrumsSeconds, QStringLiteral("wav")),
            Tracks::chirped("melody", MelodyBand, MelodySeconds, QStringLiteral("ogg"))};
}

bool InStepGame::write(const std::vector<Track>& tracks, const QString& folder)
{
    using GameFile::mark;
    // The "open" mark precedes both LOOPSOUNDs, so no note is written between them to hold the
    // melody back.
    return GameFile::write(tracks,
                           mark("open") + "LOOPSOUND \"drums\"\rLOOPSOUND \"melody\"\rWAIT " + QByteArray::number(Ticks)
                               + "\r" + mark("done") + "QUIT\r",
                           folder);
}
