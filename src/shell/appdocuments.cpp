// Documents opened from the desktop, and the open-project dialog.
#include "shell/app.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/files/filetypes.h"
#include "framework/files/folderitem.h"
#include "editor/document/carddocument.h"
#include "shell/editorwindows.h"
#include "scripteditor/methodimport.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace {
bool isOK(const QString& answer)
{
    // Whatever is not OK counts as a refusal, so an unexpected answer imports nothing.
    return answer.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0;
}

QString importQuestion(const FolderItem& file, const QString& kind)
{
    // A file named Dice with kind "method" asks: Would you like to import the "Dice" method into
    // your project?
    return QStringLiteral("Would you like to import the \"") + file.Name() + QStringLiteral("\" ") + kind
           + QStringLiteral(" into your project?");
}
}

void App::reportMissingDocuments(const QStringList& paths)
{
    // Keeps the message short: 12 missing documents give ten paths and "and 2 more.", while
    // exactly ten give no such line. A single one is named by its file name alone.
    constexpr qsizetype named = 10;
    if (paths.size() == 1) {
        DialogTools::Caution(QStringLiteral("The document \"") + QFileInfo(paths[0]).fileName()
                             + QStringLiteral("\" could not be found."));
        return;
    }
    QString list = paths.mid(0, named).join(QLatin1Char('\n'));
    if (paths.size() > named)
        list += QStringLiteral("\nand ") + QString::number(paths.size() - named) + QStringLiteral(" more.");
    DialogTools::CautionVerbose(QString::number(paths.size()) + QStringLiteral(" documents could not be found."), list);
}

void App::Event_OpenDocument(const FolderItem& file)
{
    // Methods and sprites are told by type, ignoring letter case; any other file is taken for a
    // project.
    const QString type = FileTypes::MacTypeOf(file);
    if (type.compare(QLatin1String("QRVm"), Qt::CaseInsensitive) == 0)
        importMethod(file);
    else if (type.compare(QLatin1String("QRVs"), Qt::CaseInsensitive) == 0)
        importSprite(file);
    else
        openProjectDocument(file);
}

void App::importMethod(const FolderItem& file)
{
    if (run_.running()) {
        DialogTools::Caution(
            QStringLiteral("Please stop the project that is currently running before importing methods into it."));
        return;
    }
    CardDocument* editor = commands_.cardDocument();
    // A method goes into the open project, so both the window and its card document are needed
    // before the question is asked.
    if (!ProjectCommands::windowOpen() || !editor) {
        DialogTools::Fatal(
            QStringLiteral("You must open or create a project first before you can import methods into it."));
        return;
    }
    if (!isOK(DialogTools::NoteAsk(importQuestion(file, QStringLiteral("method")), QString(),
                                   QStringLiteral("Cancel"), QStringLiteral("OK"))))
        return;
    const ProjectPtr project = editor->project();
    // The project is marked as changed from the callback, so an import that does not call it
    // leaves the flag alone.
    MethodImport::Import(*project, file, [this, editor](int) {
        editor->SetAltered(true);
        document_.announceGlobalScripts();
    });
}

void App::importSprite(const FolderItem& file)
{
    if (run_.running()) {
        DialogTools::Caution(
            QStringLiteral("Please stop the project that is currently running before importing sprites into it."));
        return;
    }
    if (!ProjectCommands::windowOpen()) {
        DialogTools::Fatal(
            QStringLiteral("You must open or create a project first before you can import sprites into it."));
        return;
    }
    if (isOK(DialogTools::NoteAsk(importQuestion(file, QStringLiteral("sprite")), QString(),
                                  QStringLiteral("Cancel"), QStringLiteral("OK"))))
        windows().ImportSprite(file);
}

void App::openProjectDocument(const FolderItem& file)
{
    if (run_.running()) {
        DialogTools::Caution(
            QStringLiteral("Please stop the project that is currently running before opening another one."));
        return;
    }
    // Stopped before any dialog appears, or the start-up splash could come up in the middle of the
    // opening.
    stopSplashTimer();
    {
        // Put back at the end of this block, also on an exception. The block must end before
        // showSplashWhenAlone, which returns at once while the flag is set.
        const QScopedValueRollback<bool> opening(openingProject_, true);
        // A cancelled question or failed save skips the opening and keeps the New Game window.
        if (askToSaveChanges(true)) {
            windows().CloseNewGame();
            // The reader closes the open project only once the new one has been read.
            commands_.open(file);
        }
    }
    // Covers a refused or failed opening, after which no window may be left on screen.
    showSplashWhenAlone();
}

void App::HandleOpen()
{
    const FolderItem file =
        DialogTools::OpenFile(QString(), {FileTypes::byName(QStringLiteral("Viririv Project"))->nameFilter()});
    // A null file means the dialog was cancelled. Unsaved changes are not asked about here;
    // _FileOpen_Action does that first, and a new caller would have to as well.
    if (!file.isNull())
        commands_.open(file);
}
