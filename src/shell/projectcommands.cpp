/*
 * Carries the one project document through opening, saving and replacement, together with the card
 * editor window that shows it. Opening finishes reading before it touches the current window; then
 * it closes that window without a question, makes a new one, and fills and shows it between the
 * two palette callbacks. A new project takes the same steps, split over three signals of its
 * dialog. Saving first brings the shown card's text into the project, then checks the project and
 * writes it, and only then updates the document's file and changed mark.
 */
#include "shell/projectcommands.h"

#include "editor/card/mainwin.h"
#include "editor/projectdialogs/newgame.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/folderitem.h"
#include "framework/core/framework.h"
#include "model/project/projectdocument.h"
#include "model/files/projectreader.h"
#include "model/files/projectvalidator.h"
#include "model/files/projectwriter.h"
#include "shell/dialogs/thenewaboutwindow.h"

#include <QTextEdit>
#include <limits>

namespace {

// open() applies these after reading, so they replace whatever values the project object came
// with.
void setNewCardDefaults(Project& project)
{
    project.DefaultNumButtons = 8;
    project.DefaultFramePict = true;
    project.DefaultFrameText = true;
    project.DefaultCardBGColor = QColor(255, 255, 255);
    project.DefaultWidePic = false;
    project.DefaultWideText = false;
}

// Asks before an old file's card text styles are dropped; true to go on.
bool keepOpeningWithoutStyles()
{
    const QString cancel = QStringLiteral("Cancel Open");
    const QString answer = DialogTools::QuickMessageDialog(
        1,
        QStringLiteral("If you continue to open this project, any card text style information will be "
                       "discarded."),
        QStringLiteral("Due to a bug on Intel Macs, the pre-2.0 card text style information can not be "
                       "processed into the new, modern format. The only way to preserve this information is "
                       "to open Viririv using Rosetta (in the Get Info window), open the project, save the "
                       "project, quit, then load Viririv normally."),
        QStringLiteral("Discard Styles"), cancel, QString(), false);
    // Any answer other than the cancel caption goes on with opening. The same string is used for
    // the button and the comparison, so the two cannot drift apart.
    return answer != cancel;
}

} // namespace

ProjectCommands::ProjectCommands(ProjectDocument& document, EditorSettings& settings, QObject* parent)
    : QObject(parent), document_(document), settings_(settings)
{
}

MainWin* ProjectCommands::window() const
{
    return window_.get();
}

MainWin* ProjectCommands::shownWindow()
{
    // A window that is already open is returned as it stands, even if hidden; showWindow() is the
    // one that shows it in either case.
    if (MainWin* open = window())
        return open;
    MainWin* made = makeWindow();
    made->show();
    return made;
}

bool ProjectCommands::windowOpen()
{
    // Answers from the window class's own flag, not from window_, so it can differ from whether
    // window() gives a pointer.
    return MainWin::MainWinOpen;
}

CardDocument* ProjectCommands::cardDocument() const
{
    MainWin* open = window();
    return open ? &open->cardDocument() : nullptr;
}

CardDocument& ProjectCommands::showWindow()
{
    MainWin* shown = shownWindow();
    shown->show();
    return shown->cardDocument();
}

void ProjectCommands::closeWindow()
{
    if (MainWin* open = window())
        open->close();
}

void ProjectCommands::setPaletteShowers(std::function<void()> beforeCard, std::function<void()> afterCard)
{
    beforeCard_ = std::move(beforeCard);
    afterCard_ = std::move(afterCard);
}

// Does not close a window that is still open: callers first make sure there is none or close it.
// The new window is not shown here.
MainWin* ProjectCommands::makeWindow()
{
    MainWin* made = window_.open(settings_);
    adopt(*made);
    return made;
}

void ProjectCommands::adopt(MainWin& window)
{
    window.setDocument(document_);
    // The window saves through a callback that holds this object's pointer, so it must not be
    // called after this object is gone. The second callback picks out the about window among other
    // windows by its type.
    window.setCommands([this] { return save(); },
                       [](const Window* other) { return qobject_cast<const TheNewAboutWindow*>(other) != nullptr; });
}

void ProjectCommands::watch(NewGame& dialog)
{
    // The dialog may be shown again: one connection each.
    disconnect(&dialog, nullptr, this, nullptr);
    // The three slots build on one another: the first makes the window, the second puts the
    // project and card 1 into it, the third shows it. Without a window the last two do nothing.
    connect(&dialog, &NewGame::projectStarting, this, &ProjectCommands::startNewProject);
    connect(&dialog, &NewGame::projectMade, this, &ProjectCommands::showNewProject);
    connect(&dialog, &NewGame::projectShown, this, &ProjectCommands::bringNewProjectForward);
}

void ProjectCommands::startNewProject(Project& project)
{
    if (MainWin* old = window()) {
        // Taken over before the old window closes, because the old project is reached through that
        // window.
        project.Settings.Fullscreen = old->project()->Settings.Fullscreen;
        if (MainWin::MainWinOpen)
            closeWithoutAsking();
    }
    MainWin* made = window_.open(settings_);
    // Kept hidden while the dialog's project is being made; bringNewProjectForward() shows it.
    made->hide();
    adopt(*made);
    if (beforeCard_)
        beforeCard_();
}

void ProjectCommands::showNewProject(const ProjectPtr& project)
{
    MainWin* shown = window();
    if (!shown)
        return;
    // The project goes in before sizing and before going to card 1, as both work on the project
    // the window holds.
    shown->setProject(project);
    shown->setOldPicture(nullptr);
    shown->PrepSize();
    shown->textArea()->clear();
    shown->GoToCard(1);
    if (afterCard_)
        afterCard_();
}

void ProjectCommands::bringNewProjectForward()
{
    if (MainWin* shown = window()) {
        // Filling the window is not an edit by the author, so a new project starts out unchanged.
        shown->SetAltered(false);
        shown->show();
        shown->raise();
        shown->activateWindow();
    }
}

MainWin* ProjectCommands::replaceWindow()
{
    closeWithoutAsking();
    return makeWindow();
}

// Unsaved changes are dropped here, so a caller that wants the author asked must do so beforehand.
// With no window open nothing happens, and the changed mark stays as it was.
void ProjectCommands::closeWithoutAsking()
{
    if (MainWin* open = window()) {
        // The project is being replaced: no save question.
        document_.setChanged(false);
        open->close();
    }
}

bool ProjectCommands::open(const FolderItem& file)
{
    // Reading hands control to Framework::yield as it goes; the modal scope covers the whole
    // opening, its messages included.
    Framework::ModalScope modal;

    // A project holds its sounds whole, each up to 4 GB: its file is bounded
    // only by the memory that holds the project.
    QByteArray bytes;
    if (!file.readAll(bytes, std::numeric_limits<qint64>::max())) {
        DialogTools::FatalVerbose(QStringLiteral("The project file could not be read."),
                                  QStringLiteral("The project was not opened."));
        return false;
    }
    ProjectReader reader(bytes, &Framework::yield);
    // The settings are read first so that the author can still cancel over the text styles before
    // the rest is read. Failed settings skip that question, and the problem is shown after read().
    // A damaged window size only gives a warning, and opening goes on.
    const bool settingsRead = reader.ReadSettings();
    if (reader.result().windowSizeDamaged)
        DialogTools::FatalVerbose(
            QStringLiteral("File corruption has been encountered while reading the project."),
            QStringLiteral("You should not save any changes. Send the project to Viririv support for assistance."));
    if (settingsRead && reader.result().stylesDropped && !keepOpeningWithoutStyles())
        return false;
    const ProjectReadResult& read = reader.read();
    if (!read.project) {
        DialogTools::Show(read.problem);
        return false;
    }
    ProjectPtr project = read.project;
    // Gives save() its target, so saving an opened project does not ask for a file.
    project->MyDocument = file;
    setNewCardDefaults(*project);

    // Up to here each return leaves the open project and its window untouched; from here on the
    // old one is gone.
    closeWithoutAsking();
    MainWin* shown = makeWindow();
    if (beforeCard_)
        beforeCard_();
    shown->setProject(project);
    shown->PrepSize();
    shown->GoToCard(1);
    if (afterCard_)
        afterCard_();
    shown->show();
    shown->raise();
    shown->activateWindow();
    if (read.converted)
        DialogTools::NoteVerbose(QStringLiteral("This project contained old scripting syntax which has been "
                                                "automatically converted to new scripting syntax."),
                                 QStringLiteral("You should notice no difference other than the new syntax."));
    // Set last, after the window is filled. A converted project counts as changed, because its
    // file still holds the old syntax.
    document_.setChanged(read.converted);
    return true;
}

bool ProjectCommands::save()
{
    const ProjectPtr project = document_.project();
    if (!project)
        return false;
    CursorServices::ModalScope noWaitCursor;
    Framework::ModalScope modal;

    FolderItem file = project->MyDocument;
    if (file.isNull()) {
        file = DialogTools::SaveFile(QStringLiteral("Save game project as:"), QStringLiteral("Untitled.qvproj"),
                                     {QStringLiteral("Viririv Project (*.qvproj)")});
        if (file.isNull())
            return false;
    }

    // Closing and quitting still ask while the card text shown is not stored.
    MainWin* shown = window();
    // Stored before the check and the writing, so both see the text now on the card. If it cannot
    // be stored, the saving still goes on and only the mark and the answer below differ. With no
    // window there is nothing to store.
    const bool textStored = !shown || shown->SaveTextData();
    if (const Result<void> valid = ProjectValidator::CanSave(*project); !valid) {
        DialogTools::Show(valid.problem());
        return false;
    }
    // In pieces, so that a sound's bytes are written from the project, not copied first.
    if (const Result<void> written = file.writeAll(ProjectWriter::WritePieces(*project, &Framework::yield)); !written) {
        DialogTools::FatalVerbose(QStringLiteral("Could not create project file for writing. Project was not saved."),
                                  written.problem().message);
        return false;
    }
    file.setMacTypeAndCreator(QStringLiteral("QRVc"), QStringLiteral("QVqv"));

    // Reached only after a successful write, so a cancelled or failed save leaves the document's
    // file and changed mark alone.
    document_.setFile(file);
    document_.setChanged(!textStored);
    return textStored;
}

bool ProjectCommands::saveAs()
{
    const ProjectPtr project = document_.project();
    if (!project)
        return false;
    const FolderItem remembered = project->MyDocument;
    // Without a file, save() has to ask for one.
    project->MyDocument = FolderItem();
    const bool saved = save();
    // The empty file decides, not the answer of save(): that is also false when the file was
    // written but the card text could not be stored, and then the newly chosen file must stay.
    if (project->MyDocument.isNull())
        project->MyDocument = remembered;
    return saved;
}
