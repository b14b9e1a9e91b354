/*
 * Brings sound files into a project and plays them. An import refuses files with old system sound
 * resources, has the sound track written to a temporary movie, reads that into `data` and deletes
 * it. Playback goes through start, which prepares a player from bytes() and then plays it; Stop
 * and IsPlaying work on that same player. playFile has to come before the first Play, since a
 * prepared sound does not load its bytes again.
 */
#include "model/project/qvsound.h"

#include "framework/core/cursorservices.h"
#include "framework/files/regularfile.h"
#include "framework/files/resourcemap.h"
#include "framework/playback/soundplayer.h"
#include "model/project/soundextraction.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
// Switches the automatic wait cursor off for its lifetime and puts the earlier setting back, also
// when loading a sound throws.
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
    // A file whose resource fork cannot be parsed counts as having no such sounds, so its import
    // goes on.
    if (!resources)
        return false;
    for (const ResourceMap::Entry& entry : resources->entries()) {
        if (entry.type == "snd ")
            return true;
    }
    return false;
}

// The whole movie, up to the most a project stores of a sound.
Result<QByteArray> readMovie(const FolderItem& movie)
{
    QFile file;
    if (!RegularFile::openForReading(file, movie.path(), movie.links()))
        return Result<QByteArray>::failure(QString::fromLocal8Bit(std::strerror(errno)));
    return RegularFile::readWhole(file, QVSound::largestData);
}
} // namespace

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
    // A null movie means there is nothing to import: no problem is reported and the sound keeps
    // its fields.
    if (movie.isNull())
        return {};
    Result<QByteArray> read = readMovie(movie);
    // Deleted before the result is looked at, so the temporary file goes whether or not it could
    // be read.
    movie.Delete();
    if (!read) {
        return {QLatin1Char('"') + file.Name() + QStringLiteral("\" could not be imported.\n\nThe movie written for its sound cannot be read (")
                    + read.problem().message + QStringLiteral(")."),
                {}, true};
    }
    if (read->isEmpty())
        return {};
    data = std::move(*read);
    name = file.Name().toUtf8();
    isQuickTimeSound = true;
    return {};
}

void QVSound::playFile(const SoundBytes& movie)
{
    movieFile = movie;
}

SoundBytes QVSound::bytes() const
{
    return movieFile.isEmpty() ? SoundBytes(data) : movieFile;
}

ProblemReport QVSound::Prepare()
{
    if (prepared)
        return {};
    WaitCursorOff waitCursorOff;
    try {
        auto sound = SoundPlayer::create();
        if (!sound->load(bytes()))
            sound.reset();
        InternalSound = std::move(sound);
        // Set even when the load failed and InternalSound is empty, so a sound that cannot be
        // played is not loaded again at each Play. An exception skips this line, and the next Play
        // tries anew.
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
