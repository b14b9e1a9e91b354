#include "model/generalmethods.h"

#include "framework/binarystream.h"
#include "framework/cursorservices.h"
#include "framework/dialogbackend.h"
#include "framework/dialogtools.h"
#include "framework/folderitem.h"
#include "framework/framework.h"
#include "model/project.h"
#include "model/projectreader.h"
#include "model/projectvalidator.h"
#include "model/projectwindow.h"
#include "model/projectwriter.h"

namespace {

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
    return answer != cancel;
}

} // namespace

bool GeneralMethods::open(const FolderItem& file)
{
    ProjectWindow* window = ProjectWindow::instance();
    if (!window) {
        DialogTools::Note(QStringLiteral("There is no card editor window to show the project in."));
        return false;
    }
    Framework::ModalScope modal;

    QByteArray bytes;
    if (!file.readAll(bytes)) {
        DialogTools::FatalVerbose(QStringLiteral("The project file could not be read."),
                                  QStringLiteral("The project was not opened."));
        return false;
    }
    ProjectReader reader(bytes, &Framework::yield);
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
    project->MyDocument = file;
    setNewCardDefaults(*project);

    window->CloseMeUp();
    window->openProject(project);
    window->GoToCard(1);
    window->showMediaLibrary();
    if (window->GlobalScriptsOpen())
        window->refreshGlobalScripts();
    window->showWindow();
    if (read.converted)
        DialogTools::NoteVerbose(QStringLiteral("This project contained old scripting syntax which has been "
                                                "automatically converted to new scripting syntax."),
                                 QStringLiteral("You should notice no difference other than the new syntax."));
    window->SetAltered(read.converted);
    return true;
}

bool GeneralMethods::save()
{
    ProjectWindow* window = ProjectWindow::instance();
    ProjectPtr project = window ? window->project() : nullptr;
    if (!project)
        return false;
    CursorServices::ModalScope noWaitCursor;
    Framework::ModalScope modal;

    FolderItem file = project->MyDocument;
    if (file.isNull()) {
        file = DialogBackend::current().saveFile(QStringLiteral("Save game project as:"),
                                                 QStringLiteral("Untitled.qvproj"),
                                                 {QStringLiteral("Viririv Project (*.qvproj)")});
        if (file.isNull())
            return false;
    }

    window->SaveTextData();
    if (const ProblemReport problem = ProjectValidator::CanSave(*project); problem.found()) {
        DialogTools::Show(problem);
        return false;
    }
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *project, &Framework::yield);
    if (!file.writeAll(stream.data())) {
        DialogTools::Fatal(QStringLiteral("Could not create project file for writing. Project was not saved."));
        return false;
    }
    file.setMacTypeAndCreator(QStringLiteral("QRVc"), QStringLiteral("QVqv"));

    project->MyDocument = file;
    window->SetAltered(false);
    window->SetMainWinTitle();
    return true;
}

void GeneralMethods::InitCard(const Project& project, QVCard& card)
{
    card.NumButtons = project.DefaultNumButtons;
    card.FramePict = project.DefaultFramePict;
    card.FrameTxt = project.DefaultFrameText;
    card.WidePicture = project.DefaultWidePic;
    card.WideText = project.DefaultWideText;
    card.BGColor = project.DefaultCardBGColor;
    card.Buttons.clear();
    for (int i = 1; i <= QVCard::ButtonCount; ++i) {
        auto button = std::make_shared<QVButton>();
        button->ButtonNum = i;
        button->Enabled = true;
        button->Visible = true;
        card.Buttons.append(button);
        Framework::yield();
    }
}
