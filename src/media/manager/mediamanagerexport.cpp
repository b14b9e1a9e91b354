// The media palette's sound export.
#include "media/manager/mediamanager.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/files/filetypes.h"
#include "framework/files/resourcemap.h"
#include "media/sounds/soundresourcefile.h"

namespace {
// The name proposed for the export file says what it holds: a QuickTime
// sound is a movie, ".mov" in place of the suffix of the sound or movie
// file it came from.
QString proposedName(const QString& name, bool quickTime)
{
    if (!quickTime)
        return name;
    QString base = name;
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const FileType* sounds = FileTypes::byName(QStringLiteral("sound/movie"));
    if (dot > 0 && sounds
        && sounds->Extensions.split(QLatin1Char(';')).contains(name.mid(dot), Qt::CaseInsensitive))
        base.truncate(dot);
    return base + QStringLiteral(".mov");
}
}

void MediaManager::BevelButton5_Action()
{
    const QVSoundPtr sound = selectedSound();
    if (!sound)
        return;
    const FileType* any = FileTypes::byName(QStringLiteral("special/any"));
    const FolderItem file = DialogTools::SaveFile(QString(), proposedName(selectedName(), sound->isQuickTimeSound),
                                                              any ? QStringList{any->nameFilter()} : QStringList{});
    if (file.isNull())
        return;
    const FolderItem companion = ResourceMap::companionOf(file);
    file.Delete();
    companion.Delete();
    if (sound->isQuickTimeSound) {
        if (!file.writeAll(sound->data)) {
            DialogTools::Fatal(QStringLiteral(
                "Sorry, but the sound couldn't be exported, because the data fork could not be created."));
            file.Delete();
            return;
        }
        file.setMacTypeAndCreator(QStringLiteral("MooV"), QStringLiteral("TVOD"));
        return;
    }
    // An old system sound: an empty data fork and the sound as a resource.
    const QByteArray fork = SoundResourceFile::fork(file.Name().toUtf8(), sound->data);
    if (!file.writeAll(QByteArray()) || !companion.writeAll(SoundResourceFile::appleDouble(fork))) {
        DialogTools::Fatal(QStringLiteral(
            "Sorry, but the sound couldn't be exported, because the resource fork could not be created."));
        file.Delete();
        companion.Delete();
        return;
    }
    file.setMacTypeAndCreator(QStringLiteral("sfil"), QStringLiteral("movr"));
}
