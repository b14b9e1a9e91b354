/*
 * Builds a game whose cards each start their own two loops, wait, and jump to the next card.
 * tracks() and openCard() have to spell the sound names alike, because GameFile::write leaves out
 * a track whose quoted name is in no script.
 */
#include "cardchangegame.h"

#include "gamefile.h"

namespace {

using GameFile::mark;

QByteArray loop(int card, char which)
{
    return "\"set" + QByteArray::number(card) + which + "\"";
}

// N counts the changes.
QByteArray openCard(int card)
{
    // The test on N stands between the WAIT and the count, so the card reached by change 40 still
    // plays its 60 ticks before the game quits. Card 4 goes on to 4 % 4 + 1 = 1.
    return "LOOPSOUND " + loop(card, 'a') + "\rLOOPSOUND " + loop(card, 'b') + "\rWAIT "
           + QByteArray::number(CardChangeGame::Ticks) + "\rIF N = " + QByteArray::number(CardChangeGame::Changes)
           + " THEN\r" + mark("done") + "QUIT\rEND IF\rLET N = N + 1\r" + mark("change") + "GOTOCARD "
           + QByteArray::number(card % CardChangeGame::Cards + 1) + "\r";
}

}

std::vector<Track> CardChangeGame::tracks()
{
    std::vector<Track> tracks;
    for (int card = 1; card <= Cards; ++card) {
        tracks.push_back(Tracks::tone("set" + QByteArray::number(card) + 'a', toneHz(card, 0), TonePeak, 1,
                                      QStringLiteral("wav")));
        tracks.push_back(Tracks::tone("set" + QByteArray::number(card) + 'b', toneHz(card, 1), TonePeak, 4,
                                      card % 2 ? QStringLiteral("ogg") : QStringLiteral("mp3")));
    }
    return tracks;
}

bool CardChangeGame::write(const std::vector<Track>& tracks, const QString& folder)
{
    std::vector<GameFile::Card> cards;
    for (int card = 1; card <= Cards; ++card)
        cards.push_back({openCard(card), "STOPSOUND\r"});
    return GameFile::write(tracks, cards, folder);
}
