#pragma once

#include "framework/files/folderitem.h"
#include "media/sounds/qtsoundtrack.h"

#include <QList>
#include <optional>

// Sound import from movie and audio files.
namespace QTSoundExtract {

// Writes the sound track of the file (the author's choice when it has
// several) into a new QuickTime movie file in the private temporary folder
// and returns it; the caller deletes it. Returns none after telling the
// author why not, or when the author cancels.
FolderItem QTSoundExtract(const FolderItem& source);

// Lets the author choose one of the tracks; none when cancelled.
std::optional<QTSoundTrack> ShowPickDialog(const QList<QTSoundTrack>& tracks);

// Registers the extraction with the sound model.
void install();

} // namespace QTSoundExtract
