// The media palette's sounds page: the list, importing, naming, deleting and playing sounds.
#include "media/manager/mediamanager.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/files/filetypes.h"
#include "framework/core/framework.h"
#include "framework/controls/ituneslistbox.h"
#include "framework/core/problemreport.h"
#include "framework/files/regularfile.h"
#include "framework/core/timer.h"
#include "media/manager/bevelbutton.h"
#include "model/project/conversionmethods.h"
#include "model/project/projectdocument.h"

#include <QFile>
#include <QKeyEvent>

namespace {

// Both import paths test with >=, so a project holding 65534 sounds takes one more and a project
// holding 65535 takes none.
constexpr int32_t mostSounds = 65535;

// Sounds and movies first, then any file (a MIDI file gets its own message).
QStringList soundFilters()
{
    QStringList filters;
    // A type that FileTypes doesn't know is left out, so the list may hold fewer than two filters.
    for (const char* name : {"sound/movie", "special/any"}) {
        if (const FileType* type = FileTypes::byName(QString::fromLatin1(name)))
            filters.append(type->nameFilter());
    }
    return filters;
}

// Compares the first eight bytes with the start of a standard MIDI file: the tag MThd and the
// header length 6 as a big-endian number. A file that can't be opened, or is shorter than that,
// counts as not MIDI.
bool isMidiFile(const FolderItem& file)
{
    QFile data;
    if (!RegularFile::openForReading(data, file.path()))
        return false;
    // The length 8 must be given, because the literal holds zero bytes and would otherwise be cut
    // after "MThd".
    return data.read(8) == QByteArray("MThd\0\0\0\x06", 8);
}

ProblemReport tooManySounds()
{
    return {QStringLiteral("You may not have more than ") + QString::number(mostSounds)
                + QStringLiteral(" sounds in a project."),
            {}};
}

// Letter case is ignored, so "beep" is taken once "Beep" exists. Sounds is numbered from 1.
bool soundNameTaken(const Project& project, const QString& name)
{
    for (int i = 1; i <= project.Sounds.count(); ++i) {
        if (QString::fromUtf8(project.Sounds[i]->name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// Finds the sound by position alone: row 0 is Sounds[1], row 1 is Sounds[2]. Whatever adds,
// removes or moves a sound must therefore do the same to the rows. The range test gives nullptr
// while the list has more rows than the project has sounds.
QVSoundPtr MediaManager::selectedSound() const
{
    const ProjectPtr project = document_.project();
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    if (!project || selected.isEmpty())
        return nullptr;
    const int row = ListBox1->indexOfTopLevelItem(selected.first());
    return row >= 0 && row < project->Sounds.count() ? project->Sounds[row + 1] : nullptr;
}

QString MediaManager::selectedName() const
{
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void MediaManager::ListBox1_Open()
{
    const ProjectPtr project = document_.project();
    if (!project)
        return;
    const Hold busy(this);
    // The count is read again on each pass, since the yield may let the project's sounds change.
    for (int i = 1; i <= project->Sounds.count(); ++i) {
        AddSoundToList(project->Sounds[i]);
        Framework::yield();
    }
    if (ListBox1->topLevelItemCount() > 0)
        ListBox1->setCurrentItem(ListBox1->topLevelItem(0));
}

void MediaManager::ListBox1_Change()
{
    // The play button has its own rule, as it also stays enabled during a preview; the other three
    // depend on the selection alone.
    UpdateSPEnabled();
    const bool selected = !ListBox1->selectedItems().isEmpty();
    BevelButton2->setEnabled(selected);
    BevelButton4->setEnabled(selected);
    BevelButton5->setEnabled(selected);
}

void MediaManager::AddSoundToList(const QVSoundPtr& sound)
{
    CursorServices::ModalScope noWaitCursor;
    // Giving the list as parent appends the row at its end and makes the list its owner, which
    // keeps the rows in the order of the project's sounds.
    auto* row = new QTreeWidgetItem(ListBox1);
    row->setText(0, QString::fromUtf8(sound->name));
    row->setText(1, ConversionMethods::NumberToPrettySize(sound->data.size()));
    row->setSizeHint(0, QSize(-1, 18));
    // The marked sounds are the ones that PlaySelectedSound refuses to play.
    if (!sound->isQuickTimeSound) {
        if (const PicturePtr marker = EditorArtwork::sys7sound())
            row->setIcon(0, QIcon(QPixmap::fromImage(marker->composited())));
    }
}

void MediaManager::ImportSound(const FolderItem& given)
{
    CursorServices::ModalScope noWaitCursor;
    const ProjectPtr project = document_.project();
    if (!project)
        return;
    // Tested before the file dialog, so that nobody picks a file in vain; importSound tests again
    // for callers that go straight to it.
    if (project->Sounds.count() >= mostSounds) {
        DialogTools::Show(tooManySounds());
        return;
    }
    FolderItem file = given;
    if (file.isNull())
        file = DialogTools::OpenFile(QString(), soundFilters());
    // If the dialog gives a null file too, importSound returns an empty report and changes
    // nothing.
    DialogTools::Show(importSound(file));
}

ProblemReport MediaManager::importSound(const FolderItem& file)
{
    CursorServices::ModalScope noWaitCursor;
    const ProjectPtr project = document_.project();
    if (!project || file.isNull() || !file.Exists())
        return {};
    // A standard exception becomes a report here, so the caller gets it in the same way as an
    // ordinary refusal.
    try {
        if (project->Sounds.count() >= mostSounds)
            return tooManySounds();
        // Tested before loading, because the "special/any" filter lets a MIDI file be chosen.
        if (isMidiFile(file))
            return {QStringLiteral("You cannot import MIDIs into the sound manager."),
                    QStringLiteral("You must play them using the MOVIE scripting commands.")};
        ProblemReport refused;
        if (addSound(*project, file, &refused)) {
            // The announcement leaves the palette as it is, so the new row has to be added by
            // hand, or the rows and the project's sounds would fall out of step.
            announceMedia();
            AddSoundToList(project->Sounds[project->Sounds.count()]);
        }
        // Returned after a success as well: whatever loading reported reaches the caller even when
        // the sound was added.
        return refused;
    } catch (const std::exception& error) {
        return ProblemReport::unexpected(error, QStringLiteral("MediaManager.ImportSound. The sound may not have been imported."));
    }
}

bool MediaManager::addSound(Project& project, const FolderItem& file, ProblemReport* refused)
{
    // The sound stays outside the project until its name is free, so cancelling just drops it and
    // leaves the project untouched.
    auto sound = std::make_shared<QVSound>();
    *refused = sound->LoadFromFolderitem(file);
    // Missing data decides the failure, not the report.
    if (sound->data.isEmpty())
        return false;
    // Each answer is tested on the next pass. With "Beep" in the project, a file named "beep"
    // prompts; answering "BEEP" prompts again, and "Boop" is appended if free.
    for (;;) {
        const QString name = QString::fromUtf8(sound->name);
        if (!soundNameTaken(project, name)) {
            project.Sounds.append(sound);
            return true;
        }
        QString answer;
        if (!DialogTools::Prompt(QStringLiteral("A sound named \"") + name
                                     + QStringLiteral("\" already exists. Enter a new name below or cancel."),
                                 QString(), QStringLiteral("Duplicate Sound Name"), 255, answer, false, nullptr))
            return false;
        // The sound keeps its taken name here, so the next pass asks again.
        if (answer.isEmpty())
            DialogTools::Fatal(QStringLiteral("You must enter a name, or cancel importing the sound."));
        else
            sound->name = answer.toUtf8();
    }
}

// Sets name only when it returns true. An empty answer counts as cancelling, unlike in addSound.
bool MediaManager::askSoundName(const QString& message, const QString& defaultName, const QString& title,
                                int maximumLength, QString& name)
{
    const QString current = selectedName();
    for (;;) {
        QString answer;
        if (!DialogTools::Prompt(message, defaultName, title, maximumLength, answer, false, this) || answer.isEmpty())
            return false;
        // Fetched anew after each prompt, as the project may be gone by the time the dialog
        // closes.
        const ProjectPtr project = document_.project();
        if (!project)
            return false;
        // The selected sound finds its own name taken, so that name is let through; this allows
        // changing "beep" to "Beep".
        if (soundNameTaken(*project, answer) && answer.compare(current, Qt::CaseInsensitive) != 0) {
            DialogTools::FatalVerbose(QStringLiteral("A sound named \"") + answer + QStringLiteral("\" already exists."),
                                      QStringLiteral("Please choose a different name or cancel."));
            continue;
        }
        name = answer;
        return true;
    }
}

void MediaManager::BevelButton4_Action()
{
    const QVSoundPtr sound = selectedSound();
    const ProjectPtr project = document_.project();
    if (!sound || !project)
        return;
    const QString old = selectedName();
    QString name;
    if (!askSoundName(QStringLiteral("Enter a new name for this sound:"), old, QStringLiteral("Rename Sound"), 63, name))
        return;
    // Cards, buttons and click areas that played the sound play it under its new name.
    const QByteArray oldName = sound->name;
    // The old name was copied first because each card's RenameSoundReference needs both names.
    sound->name = name.toUtf8();
    for (int i = 1; i <= project->Cards.count(); ++i)
        project->Cards[i]->RenameSoundReference(oldName, sound->name);
    announceMedia();
    ListBox1->selectedItems().first()->setText(0, name);
}

void MediaManager::DeleteSelectedSound()
{
    CursorServices::ModalScope noWaitCursor;
    const QVSoundPtr sound = selectedSound();
    const ProjectPtr project = document_.project();
    if (!sound || !project)
        return;
    const QString name = selectedName();
    if (DialogTools::CautionAsk(QStringLiteral("Are you sure you wish to remove the sound \"") + name
                                    + QStringLiteral("\"?"),
                                QStringLiteral("This operation cannot be undone."), QStringLiteral("Cancel"),
                                QStringLiteral("OK"))
        != QLatin1String("OK"))
        return;
    // Compared with the document's preview rather than currentlyPlaying, which is kept after a
    // preview ends and knows only those started here.
    if (sound == document_.soundPreview().sound())
        StopPlayingSound();
    for (int i = 1; i <= project->Cards.count(); ++i) {
        project->Cards[i]->ClearSoundReference(sound->name);
        Framework::yield();
    }
    // The yields may have let the list change: remove the sound where it is now.
    for (int i = 1; i <= project->Sounds.count(); ++i) {
        // Matched by identity, not by an index remembered from before the yields. If the sound is
        // already gone, nothing is removed or announced.
        if (project->Sounds[i] == sound) {
            project->Sounds.removeAt(i);
            // takeTopLevelItem hands the row over to the caller, hence the delete. Sound 3 is row
            // 2.
            delete ListBox1->takeTopLevelItem(i - 1);
            announceMedia();
            break;
        }
    }
}

void MediaManager::PlaySelectedSound(bool toggle)
{
    CursorServices::ModalScope noWaitCursor;
    // The button's icon serves as the playing state. Without toggle, a running preview doesn't
    // matter and the selected sound is started.
    if (toggle && SoundPlay->Icon() == EditorArtwork::pause()) {
        StopPlayingSound();
    } else if (const QVSoundPtr sound = selectedSound()) {
        if (!sound->isQuickTimeSound) {
            DialogTools::Fatal(QStringLiteral("You can not play System 7 sounds."));
        } else {
            currentlyPlaying = sound;
            for (const ProblemReport& problem : document_.soundPreview().Play(sound))
                DialogTools::Show(problem);
            // The timer and the pause icon are set even if Play reported problems;
            // StopPlayTimer_Action brings the play icon back once it finds the sound not playing.
            StopPlayTimer->setMode(Timer::Mode::Multiple);
            SoundPlay->setIcon(EditorArtwork::pause());
        }
    }
    UpdateSPEnabled();
}

void MediaManager::StopPlayTimer_Action()
{
    // Polls the sound, so a preview that runs out by itself also gives the button its play icon
    // back.
    if (currentlyPlaying && !currentlyPlaying->IsPlaying()) {
        UpdateSPEnabled();
        SoundPlay->setIcon(EditorArtwork::playicon());
    }
}

void MediaManager::StopPlayingSound()
{
    // The button and the timer are not touched here; previewStopped resets them.
    document_.soundPreview().Stop();
}

void MediaManager::previewStopped()
{
    StopPlayTimer->setMode(Timer::Mode::Off);
    SoundPlay->setIcon(EditorArtwork::playicon());
}

bool MediaManager::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for key events. The key press
    // still goes on to the base class after the deletion.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace)
        Framework::guard([this] { DeleteSelectedSound(); });
    return Window::eventFilter(watched, event);
}
