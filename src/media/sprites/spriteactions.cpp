/*
 * Carries out the changes to a project's list of sprites. The operations that change the list take
 * the document's project, leave when there is none, do their work and end in changed(). Adding and
 * editing run the same dialog and read its outcome through takeResults(). Importing goes through
 * importSprite(), which hands back a refusal as a report where ImportSprite() shows it. The list
 * counts from 1 and the browser's selection from 0, hence the + 1 wherever they meet.
 */
#include "media/sprites/spriteactions.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/filetypes.h"
#include "framework/core/framework.h"
#include "framework/core/osxspecificmethods.h"
#include "framework/controls/selectallfield.h"
#include "media/sprites/centercanvas.h"
#include "media/sprites/spriteadder.h"
#include "media/sprites/spritebrowser.h"
#include "media/sprites/spriteimport.h"
#include "media/sprites/spritereferences.h"
#include "model/project/projectdocument.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Reads the dialog's results into the sprite.
void takeResults(SpriteAdder& dialog, QVSprite& sprite)
{
    // Picture and mask are taken over as the canvases hold them, by shared pointer; the mask is
    // null when the dialog has none.
    sprite.MyPicture = dialog.TheSprite->getimage();
    sprite.MyMask = dialog.TheMask->getimage();
    sprite.Name = dialog.Name->text().toUtf8();
    sprite.scrambled = dialog.scramble->isChecked();
}

// The sprite the browser has selected, or nullptr.
QVSpritePtr selectedSprite(const Project& project, const SpriteBrowser& browser)
{
    // With 3 sprites, selections 0 to 2 reach Sprites[1] to Sprites[3]; -1 or 3 gives nullptr, so
    // callers must test the result.
    if (browser.selected < 0 || browser.selected >= project.Sprites.count())
        return nullptr;
    return project.Sprites[browser.selected + 1];
}

} // namespace

bool SpriteActions::NameTaken(const ProjectDocument& document, const QString& name)
{
    CursorServices::ModalScope noWaitCursor;
    // Held: the yields may replace the document's project.
    const ProjectPtr project = document.project();
    // The count is read again on each turn, because the list may grow or shrink during a yield.
    // Without a project the loop never starts and the name counts as free.
    for (int i = 1; project && i <= project->Sprites.count(); ++i) {
        if (QString::fromUtf8(project->Sprites[i]->Name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        Framework::yield();
    }
    return false;
}

void SpriteActions::changed(ProjectDocument& document, SpriteBrowser& browser)
{
    document.announceMedia();
    document.setChanged(true);
    browser.Draw();
}

ProblemReport SpriteActions::fullness(const Project& project)
{
    // At 65534 sprites one more is taken; at 65535 the report is filled.
    if (project.Sprites.count() < MaximumSprites)
        return {};
    return {QStringLiteral("You may not have more than %1 sprites in a project.").arg(MaximumSprites), {}};
}

bool SpriteActions::full(const Project& project)
{
    // One report serves both the message and the answer, so what is told and what is returned
    // agree.
    const ProblemReport refused = fullness(project);
    DialogTools::Show(refused);
    return refused.found();
}

void SpriteActions::AddSprite(ProjectDocument& document, SpriteBrowser& browser, WindowSlot<SpriteAdder>& dialogSlot)
{
    const ProjectPtr project = document.project();
    if (!project || full(*project))
        return;
    SpriteAdder* dialog = dialogSlot.open();
    // Run from here: a close meanwhile (another project opened) deletes it only afterwards.
    const Window::Hold held(dialog);
    dialog->setDocument(document);
    OSXSpecificMethods::GoodShow(dialog);
    // Being closed differs from being cancelled: Cancel sets a flag and hides the dialog, which is
    // then closed below. A dialog already closed is neither read nor closed again.
    if (dialog->closed())
        return;
    if (!dialog->cancelled) {
        auto sprite = std::make_shared<QVSprite>();
        takeResults(*dialog, *sprite);
        project->Sprites.append(sprite);
        changed(document, browser);
    }
    dialog->close();
}

void SpriteActions::RemoveSprite(ProjectDocument& document, SpriteBrowser& browser)
{
    const ProjectPtr project = document.project();
    if (!project || !selectedSprite(*project, browser))
        return;
    const QString answer = DialogTools::CautionAsk(
        QStringLiteral("Are you sure you wish to remove the sprite \"%1\"?").arg(browser.SelectedName()),
        QStringLiteral("This operation cannot be undone."), QStringLiteral("Cancel"), QStringLiteral("OK"));
    if (answer != QLatin1String("OK"))
        return;
    project->Sprites.removeAt(browser.selected + 1);
    changed(document, browser);
}

void SpriteActions::EditSprite(ProjectDocument& document, SpriteBrowser& browser, WindowSlot<SpriteAdder>& dialogSlot)
{
    const ProjectPtr project = document.project();
    const QVSpritePtr sprite = project ? selectedSprite(*project, browser) : nullptr;
    if (!sprite)
        return;
    SpriteAdder* dialog = dialogSlot.open();
    const Window::Hold held(dialog);
    dialog->setDocument(document);
    const QString name = QString::fromUtf8(sprite->Name);
    const bool hasMask = sprite->MyMask != nullptr;
    dialog->Name->setText(name);
    // OK_Action() lets this name through although NameTaken() finds it, since it belongs to the
    // sprite being edited.
    dialog->OriginalName = name;
    dialog->TheSprite->setimage(sprite->MyPicture);
    dialog->TheMask->setimage(sprite->MyMask);
    // The canvases were filled directly, not through setPicture() and setMask(), so the buttons
    // must be brought by hand into the state those two would leave: importing off and clearing on
    // for whatever is present.
    dialog->Generate->setEnabled(!hasMask);
    dialog->PushButton3->setEnabled(!hasMask);
    dialog->PushButton4->setEnabled(hasMask);
    dialog->OK->setEnabled(true);
    dialog->setWindowTitle(QStringLiteral("Edit Sprite"));
    dialog->PushButton1->setEnabled(false);
    dialog->PushButton2->setEnabled(true);
    dialog->Name->setSelection(0, 255);
    dialog->scramble->setChecked(sprite->scrambled);
    // Needed because filling the canvases directly does not refresh the size, width and height
    // shown.
    dialog->ConfigSize();
    dialog->ShowModal();
    if (dialog->closed())
        return;
    if (!dialog->cancelled) {
        // Kept before takeResults() overwrites it, as Rename() needs both the old and the new
        // name.
        const QByteArray oldName = sprite->Name;
        takeResults(*dialog, *sprite);
        // Dropped on every accepted edit, even one that altered only the name.
        sprite->Final = nullptr;
        SpriteReferences::Rename(*project, oldName, sprite->Name);
        changed(document, browser);
    }
    dialog->close();
}

void SpriteActions::ImportSprite(ProjectDocument& document, SpriteBrowser& browser, const FolderItem& given,
                                 QWidget* owner)
{
    CursorServices::ModalScope noWaitCursor;
    const ProjectPtr project = document.project();
    // Checked before a file is asked for, so that nobody picks one in vain; importSprite() checks
    // again because it can also be called by itself.
    if (!project || full(*project))
        return;
    FolderItem file = given;
    if (file.isNull() || !file.Exists()) {
        file = DialogTools::OpenFile(
            QString(), {FileTypes::QVSprite().nameFilter(), FileTypes::ImageXPng().nameFilter(),
                        FileTypes::ImageXTiff().nameFilter()});
        if (file.isNull())
            return;
    }
    DialogTools::Show(importSprite(document, browser, file, owner));
}

ProblemReport SpriteActions::importSprite(ProjectDocument& document, SpriteBrowser& browser, const FolderItem& file,
                                          QWidget* owner)
{
    CursorServices::ModalScope noWaitCursor;
    const ProjectPtr project = document.project();
    if (!project)
        return {};
    if (const ProblemReport refused = fullness(*project); refused.found())
        return refused;
    const Result<QVSpritePtr> read = SpriteImport::Read(file);
    if (!read)
        return read.problem();
    const QVSpritePtr sprite = *read;
    QString name = QString::fromUtf8(sprite->Name);
    // Each new answer is tested again. If the project holds "ball", an imported "Ball" is taken,
    // while the answer "Ball 2" ends the loop when no sprite bears it. An empty answer leaves the
    // name as it was, so the same question returns.
    while (NameTaken(document, name)) {
        QString answer;
        if (!DialogTools::Prompt(
                QStringLiteral("A sprite named \"%1\" already exists. Enter a new name below or cancel.").arg(name),
                QString(), QStringLiteral("Duplicate Sprite Name"), 63, answer, false, owner))
            return {};
        if (answer.isEmpty())
            DialogTools::Fatal(QStringLiteral("You must enter a name, or cancel importing the sprite."));
        else
            name = answer;
    }
    // The sprite gets its final name before it joins the list; cancelling above leaves the project
    // untouched.
    sprite->Name = name.toUtf8();
    project->Sprites.append(sprite);
    changed(document, browser);
    return {};
}

void SpriteActions::ExportSprite(const QVSprite& sprite)
{
    CursorServices::ModalScope noWaitCursor;
    const FolderItem file = DialogTools::SaveFile(QStringLiteral("Export Sprite as PNG"),
                                                              QString::fromUtf8(sprite.Name) + QStringLiteral(".png"),
                                                              {FileTypes::ImageXPng().nameFilter()});
    // Cancelling the file dialog ends the export without a message.
    if (file.isNull())
        return;
    if (const Result<void> exported = SpriteImport::ExportPNG(sprite, file); !exported)
        DialogTools::FatalVerbose(exported.problem().message, exported.problem().explanation);
}
