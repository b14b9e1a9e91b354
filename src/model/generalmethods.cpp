#include "model/generalmethods.h"

#include "framework/binarystream.h"
#include "framework/cursorservices.h"
#include "framework/dialogbackend.h"
#include "framework/dialogtools.h"
#include "framework/folderitem.h"
#include "framework/framework.h"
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
    ProjectReader reader;
    ProjectPtr project = reader.read(bytes);
    if (!project)
        return false;
    project->MyDocument = file;
    setNewCardDefaults(*project);

    window->CloseMeUp();
    window->openProject(project);
    window->GoToCard(1);
    window->showMediaLibrary();
    if (window->GlobalScriptsOpen())
        window->refreshGlobalScripts();
    window->showWindow();
    if (reader.converted())
        DialogTools::NoteVerbose(QStringLiteral("This project contained old scripting syntax which has been "
                                                "automatically converted to new scripting syntax."),
                                 QStringLiteral("You should notice no difference other than the new syntax."));
    window->SetAltered(reader.converted());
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
    if (!ProjectValidator::CanSave(*project))
        return false;
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *project);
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
