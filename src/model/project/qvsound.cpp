#include "model/project/qvsound.h"

#include "framework/core/cursorservices.h"
#include "framework/files/resourcemap.h"
#include "framework/core/runtimeexception.h"
#include "framework/playback/soundplayer.h"
#include "model/project/soundextraction.h"

namespace {
// A project file stores a sound's length in 32 bits.
constexpr qint64 maxSoundSize = 0xFFFFFFFFLL;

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
        if (entry.type == "snd ")
            return true;
    }
    return false;
}
}

QVSound::QVSound() = default;
QVSound::~QVSound() = default;

ProblemReport QVSound::LoadFromFolderitem(const FolderItem& file)
{
    if (hasSystemSoundResources(file)) {
        return {QStringLiteral("System 7 sounds are deprecated and may no longer be imported."),
                QStringLiteral("Use QuickTime to convert this sound to an AIFF, then try again.")};
    }
    return MovieLoad(file);
}

ProblemReport QVSound::MovieLoad(const FolderItem& file)
{
    const Result<FolderItem> extracted = SoundExtraction::extract(file);
    if (!extracted)
        return extracted.problem();
    const FolderItem& movie = *extracted;
    if (movie.isNull())
        return {};
    const qint64 length = movie.Length();
    QByteArray bytes;
    const bool read = length > 0 && length <= maxSoundSize && movie.readAll(bytes);
    movie.Delete();
    if (length <= 0)
        return {};
    if (!read || bytes.size() != length) {
        return ProblemReport::unexpected(IOException(QStringLiteral("The extracted sound could not be read.")),
                                         QStringLiteral("QVSound.MovieLoad"));
    }
    data = bytes;
    name = file.Name().toUtf8();
    isQuickTimeSound = true;
    return {};
}

ProblemReport QVSound::Prepare()
{
    if (prepared)
        return {};
    WaitCursorOff waitCursorOff;
    try {
        auto sound = SoundPlayer::create();
        if (!sound->load(data))
            sound.reset();
        InternalSound = std::move(sound);
        prepared = true;
    } catch (const std::exception& error) {
        return ProblemReport::unexpected(error, QStringLiteral("QVSound.Prepare"));
    }
    return {};
}

QList<ProblemReport> QVSound::start(bool looping)
{
    QList<ProblemReport> problems;
    if (ProblemReport problem = Prepare(); problem.found())
        problems.append(problem);
    // A sound that cannot be played stays silent, as on a machine without sound.
    if (InternalSound)
        InternalSound->play(looping);
    return problems;
}

QList<ProblemReport> QVSound::Play()
{
    return start(false);
}

QList<ProblemReport> QVSound::PlayLooping()
{
    return start(true);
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
