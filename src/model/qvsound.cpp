/*
 * Imports sound files into a project sound and plays them. An import extracts the sound track to a
 * separate movie file, copies its bytes into data and deletes that file. The first play request
 * builds a player from data, which later plays, stops and queries share.
 */
#include "model/qvsound.h"

#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/resourcemap.h"
#include "framework/runtimeexception.h"
#include "framework/soundplayer.h"
#include "model/soundextraction.h"

namespace {
// A project file stores a sound's length in 32 bits.
constexpr qint64 maxSoundSize = 0xFFFFFFFFLL;

// Turns the automatic wait cursor off for a scope and restores the earlier setting however the
// scope is left, even by an exception.
class WaitCursorOff {
public:
    WaitCursorOff() : wasOn_(CursorServices::automaticWaitCursor()) { CursorServices::setAutomaticWaitCursor(false); }
    ~WaitCursorOff() { CursorServices::setAutomaticWaitCursor(wasOn_); }

private:
    bool wasOn_;
};

bool hasSystemSoundResources(const FolderItem& file)
{
    const auto resources = ResourceMap::parse(ResourceMap::forkOf(file));
    if (!resources)
        return false;
    for (const ResourceMap::Entry& entry : resources->entries()) {
        // The trailing space belongs to the four-character type.
        if (entry.type == "snd ")
            return true;
    }
    return false;
}
}

QVSound::QVSound() = default;
QVSound::~QVSound() = default;

void QVSound::LoadFromFolderitem(const FolderItem& file)
{
    if (hasSystemSoundResources(file)) {
        DialogTools::CautionVerbose(QStringLiteral("System 7 sounds are deprecated and may no longer be imported."),
                                    QStringLiteral("Use QuickTime to convert this sound to an AIFF, then try again."));
        return;
    }
    MovieLoad(file);
}

void QVSound::MovieLoad(const FolderItem& file)
{
    const FolderItem movie = SoundExtraction::extract(file);
    if (movie.isNull())
        return;
    const qint64 length = movie.Length();
    QByteArray bytes;
    // The outcome is kept rather than acted on, so that the extracted file is deleted before any
    // of the returns below.
    const bool read = length > 0 && length <= maxSoundSize && movie.readAll(bytes);
    movie.Delete();
    // An empty extract ends without a message; one too long for the 32-bit length field goes on to
    // the error dialog.
    if (length <= 0)
        return;
    if (!read || bytes.size() != length) {
        DialogTools::ExceptionDialog(IOException(QStringLiteral("The extracted sound could not be read.")),
                                     QStringLiteral("QVSound.MovieLoad"));
        return;
    }
    // Set only after a complete read, so a failed import leaves the sound unchanged. The name is
    // that of the chosen file, not of the extracted movie.
    data = bytes;
    name = file.Name().toUtf8();
    isQuickTimeSound = true;
}

void QVSound::Prepare()
{
    if (prepared)
        return;
    WaitCursorOff waitCursorOff;
    try {
        auto sound = SoundPlayer::create();
        // Data the player refuses leaves no player but still counts as prepared, so it is not
        // loaded again and CheckPlayable reports each play. An exception leaves prepared false,
        // and the next play tries again.
        if (!sound->load(data))
            sound.reset();
        InternalSound = std::move(sound);
        prepared = true;
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("QVSound.Prepare"));
    }
}

bool QVSound::CheckPlayable(const char* place) const
{
    if (InternalSound)
        return true;
    DialogTools::ExceptionDialog(NilObjectException(), QString::fromLatin1(place));
    return false;
}

void QVSound::Play()
{
    Prepare();
    if (CheckPlayable("QVSound.Play"))
        InternalSound->play(false);
}

void QVSound::PlayLooping()
{
    Prepare();
    if (CheckPlayable("QVSound.PlayLooping"))
        InternalSound->play(true);
}

void QVSound::Stop()
{
    if (InternalSound)
        InternalSound->stop();
}

bool QVSound::IsPlaying() const
{
    return InternalSound && InternalSound->isPlaying();
}
