/*
 * Turns scripts and encoded tracks into a project and hands it to writeBuiltGame, whose result is
 * the caller's answer.
 */
#include "gamefile.h"

#include "common/builtgame.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"

#include <algorithm>

QByteArray GameFile::mark(const char* name, const QByteArray& value)
{
    // The expression goes inside STR$, so the game evaluates it when the statement runs:
    // mark("loops", "A") gives NOTEALERT "mark loops " + STR$(A).
    return "NOTEALERT \"mark " + QByteArray(name) + " \" + STR$(" + value + ")\r";
}

bool GameFile::write(const std::vector<Track>& tracks, const std::vector<Card>& cards, const QString& folder)
{
    Project project;
    project.Settings.numcards = int(cards.size());
    project.Settings.begincard = 1;
    project.Settings.WindowSize = 1;
    project.GlobalScripts.resize(Project::GlobalEventCount);
    for (const Track& track : tracks) {
        // With its quotes, "a1" is not found inside "a10".
        const QByteArray quoted = '"' + track.name + '"';
        // A track that no script names is left out of the game, so callers may pass more tracks
        // than one game uses.
        if (std::none_of(cards.begin(), cards.end(), [&](const Card& card) {
                return card.openCard.contains(quoted) || card.closeCard.contains(quoted);
            }))
            continue;
        auto sound = std::make_shared<QVSound>();
        sound->name = track.name;
        sound->data = track.sound;
        sound->isQuickTimeSound = true;
        project.Sounds.append(sound);
    }
    for (const Card& scripts : cards) {
        auto card = std::make_shared<QVCard>();
        card->Scripts[0] = scripts.openCard;
        card->Scripts[1] = scripts.closeCard;
        project.Cards.append(card);
    }
    return writeBuiltGame(project, folder, QStringLiteral("Long sounds"));
}

bool GameFile::write(const std::vector<Track>& tracks, const QByteArray& script, const QString& folder)
{
    // The only card's Close Card script stays empty.
    return write(tracks, std::vector<Card>{{script, {}}}, folder);
}
