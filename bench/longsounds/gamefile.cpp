#include "gamefile.h"

#include "common/builtgame.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"

QByteArray GameFile::mark(const char* name, const QByteArray& value)
{
    return "NOTEALERT \"mark " + QByteArray(name) + " \" + STR$(" + value + ")\r";
}

bool GameFile::write(const std::vector<Track>& tracks, const QByteArray& script, const QString& folder)
{
    Project project;
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Settings.WindowSize = 1;
    project.GlobalScripts.resize(Project::GlobalEventCount);
    for (const Track& track : tracks) {
        if (!script.contains('"' + track.name + '"'))
            continue;
        auto sound = std::make_shared<QVSound>();
        sound->name = track.name;
        sound->data = track.sound;
        sound->isQuickTimeSound = true;
        project.Sounds.append(sound);
    }
    auto card = std::make_shared<QVCard>();
    card->Scripts[0] = script;
    project.Cards.append(card);
    return writeBuiltGame(project, folder, QStringLiteral("Long sounds"));
}
