#pragma once

#include "framework/core/result.h"
#include "framework/files/folderitem.h"
#include "media/sounds/qtsoundtrack.h"

#include <QList>
#include <optional>

// Sound import from movie and audio files.
namespace QTSoundExtract {

// Writes the sound track of the file (the author's choice when it has
// several) into a new QuickTime movie file in the private temporary folder
// and returns it; the caller deletes it. Returns a null file when the author
// cancels, and why not when the file gives none.
Result<FolderItem> extract(const FolderItem& source);
// The same, telling the author why not.
FolderItem QTSoundExtract(const FolderItem& source);

// Lets the author choose one of the tracks; none when cancelled.
std::optional<QTSoundTrack> ShowPickDialog(const QList<QTSoundTrack>& tracks);

// Registers the extraction with the sound model.
void install();

} // namespace QTSoundExtract
