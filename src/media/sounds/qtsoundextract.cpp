/*
 * Imports the sound of a movie or audio file as a new temporary movie. extract turns away files it
 * cannot take, gathers the sound tracks, lets the author choose when there are several, asks about
 * two codecs and checks the size before copyToTemporaryMovie does the work on a second thread. A
 * cancelled step gives a valid result holding a null item, while a refusal gives a report instead.
 * QTSoundExtract passes that report on to be shown, and install hands extract to the sound model.
 */
#include "media/sounds/qtsoundextract.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/files/temporaryfolder.h"
#include "media/sounds/importprogress.h"
#include "media/sounds/moviefile.h"
#include "media/sounds/playablesound.h"
#include "media/sounds/qtsoundpick.h"
#include "media/sounds/soundtrackcopier.h"
#include "model/project/soundextraction.h"

#include <QTemporaryFile>
#include <atomic>
#include <chrono>
#include <future>

namespace {

const QString paragraphBreak = QStringLiteral("\n\n");

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The codec questions; true when the author goes on.
bool confirm(const QString& message, const QString& explanation)
{
    const QString ok = QStringLiteral("OK");
    return DialogTools::QuickMessageDialog(1, message, explanation, ok, QStringLiteral("Cancel"), QString(), false) == ok;
}

// What the plain message box tells.
ProblemReport told(const QString& text)
{
    return {text, {}, true};
}

ProblemReport failure(const FolderItem& source, const QString& reason)
{
    return told(quoted(source.Name()) + QStringLiteral(" could not be imported.") + paragraphBreak + reason);
}

// Copies the track into a new temporary movie on a thread of its own while
// this one runs the event loop and shows how far it has come. The movie file
// is the copy's alone until it ends.
Result<FolderItem> copyToTemporaryMovie(std::unique_ptr<MovieFile> movie, const QTSoundTrack& track,
                                        const QString& shown)
{
    auto file = TemporaryFolder::newFile(QStringLiteral(".mov"));
    if (!file)
        return Result<FolderItem>::failure(QStringLiteral("The temporary folder cannot be written."));
    const QString path = file->fileName();
    // Closed so that the copy can write to the path; file still owns the name and removes it on an
    // early return.
    file->close();
    // Must stay declared before copying: the future's destructor waits for the thread, which may
    // write here until it ends.
    std::atomic<int> permille{0};
    auto copying = std::async(std::launch::async, [&permille, path, track, movie = std::move(movie)] {
        Result<void> copied = SoundTrackCopier::copy(*movie, track, path, permille);
        if (!copied)
            return copied;
        // The finished copy is opened and decoded once more on the worker thread, so the event
        // loop keeps running meanwhile.
        const QString unplayable = PlayableSound::problemIn(path);
        return unplayable.isEmpty() ? copied : Result<void>::failure(unplayable);
    });
    {
        ImportProgress progress(shown);
        // Waits up to 10 ms a round, so that progress and the event loop get their turn without a
        // busy loop.
        while (copying.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            progress.show(permille.load());
            Framework::yield();
        }
    }
    const Result<void> copied = copying.get();
    if (!copied)
        return copied.problem();
    // From here on the caller must delete the file; a failed copy has returned above and is
    // removed with file.
    file->setAutoRemove(false);
    return FolderItem(path);
}

} // namespace

namespace QTSoundExtract {

Result<FolderItem> extract(const FolderItem& source)
{
    const QString shown = source.Name();
    if (shown.endsWith(QStringLiteral(".m4p"), Qt::CaseInsensitive))
        return told(quoted(shown) + QStringLiteral(" is a song purchased from the iTunes Store.") + paragraphBreak
                    + QStringLiteral("Such files may not be imported."));
    auto movie = MovieFile::open(source.path());
    if (!movie)
        return told(quoted(shown) + QStringLiteral(" is not recognizable by QuickTime.") + paragraphBreak
                    + QStringLiteral("You may be missing a required component."));

    QList<QTSoundTrack> candidates;
    for (int i = 1; i <= movie->TrackCount(); ++i) {
        if (movie->isSoundTrack(i))
            candidates.append(movie->SoundTrack(i));
        Framework::yield();
    }
    if (candidates.isEmpty())
        return told(QStringLiteral("No sound was found in this file.") + paragraphBreak
                    + QStringLiteral("Try again with another file."));

    QTSoundTrack chosen = candidates.first();
    if (candidates.size() > 1) {
        const auto picked = ShowPickDialog(candidates);
        if (!picked)
            return FolderItem();
        chosen = *picked;
    }
    // A prefix is enough here, so WMA2 asks as well, whereas the Ogg test below wants the whole
    // name.
    if (chosen.Compressor.startsWith(QStringLiteral("WMA"), Qt::CaseInsensitive)
        && !confirm(QStringLiteral("The file you have selected contains Windows Media Audio."),
                    QStringLiteral("If you use this audio, your game will require Flip4Mac.")))
        return FolderItem();
    if (chosen.Compressor.compare(QStringLiteral("OggV"), Qt::CaseInsensitive) == 0
        && !confirm(QStringLiteral("The file you have selected contains Ogg Vorbis audio."),
                    QStringLiteral("If you use this audio, your game will require an Ogg Vorbis decompressor for QuickTime.")))
        return FolderItem();

    // Refused before the copy where the file shows the size; else the copy
    // stops at the limit.
    if (SoundTrackCopier::leastMovieSize(*movie, chosen) > SoundTrackCopier::maxMovieSize)
        return failure(source, SoundTrackCopier::tooLarge());
    // movie is given away here, so the checks that need it come first.
    const Result<FolderItem> result = copyToTemporaryMovie(std::move(movie), chosen, shown);
    if (!result)
        return failure(source, result.problem().message);
    return *result;
}

FolderItem QTSoundExtract(const FolderItem& source)
{
    const Result<FolderItem> extracted = extract(source);
    DialogTools::Show(extracted.problem());
    return extracted.valueOr(FolderItem());
}

std::optional<QTSoundTrack> ShowPickDialog(const QList<QTSoundTrack>& tracks)
{
    QTSoundPick dialog;
    for (int j = 1; j <= tracks.size(); ++j) {
        // Rows are numbered by their place among the sound tracks: sounds at tracks 2 and 3 of a
        // file show as Track 1 and Track 2.
        dialog.addRow(QStringLiteral("Track ") + QString::number(j), tracks[j - 1].Compressor);
        Framework::yield();
    }
    dialog.showModal();
    // Read before close(), which on a still visible dialog would clear the selection through
    // reject().
    const int row = dialog.ListIndex();
    dialog.close();
    // A cancelled dialog has no selection and gives -1. Otherwise the row is the index into
    // tracks, since rows were added in that order.
    if (row < 0 || row >= tracks.size())
        return std::nullopt;
    return tracks[row];
}

void install()
{
    SoundExtraction::setExtractor(&extract);
}

} // namespace QTSoundExtract
