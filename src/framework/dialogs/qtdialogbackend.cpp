/*
 * Shows alerts, questions, file choosers and a colour picker as Qt dialogs, and hands text and
 * choice prompts to Prompter. Where a dialog is shown here, a ModalScope and a DialogOwner are
 * created first, so both last as long as the dialog is up. The dialogs built here run through
 * ModalLoop::exec, while the colour picker runs inside Qt's own static call. A dismissed file
 * chooser gives a default FolderItem, a dismissed colour picker gives no value, and a question
 * answers with the caption of a button.
 */
#include "framework/dialogs/qtdialogbackend.h"

#include "framework/core/cursorservices.h"
#include "framework/core/modalloop.h"
#include "framework/dialogs/dialogowner.h"
#include "framework/dialogs/prompter.h"
#include "framework/dialogs/savefiledialog.h"
#include "framework/windows/menubar.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
QMessageBox::Icon toQt(DialogBackend::Icon icon)
{
    switch (icon) {
    case DialogBackend::Icon::Note:
        return QMessageBox::Information;
    case DialogBackend::Icon::Caution:
        return QMessageBox::Warning;
    case DialogBackend::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
}

void QtDialogBackend::beep()
{
    QApplication::beep();
}

void QtDialogBackend::alert(Icon icon, const QString& text)
{
    CursorServices::ModalScope modal;
    const DialogOwner owner;
    // The box goes with its owner, should the owner close while it is up.
    const QPointer<QMessageBox> box = new QMessageBox(toQt(icon), QString(), text, QMessageBox::Ok, owner.window());
    box->setWindowModality(Qt::ApplicationModal);
    // runMenuBar may hold no function, and calling an empty std::function throws, so it is tested
    // before the call. With no function or a null bar, no menu keys are installed on the box.
    if (MenuBar* bar = runMenuBar ? runMenuBar() : nullptr)
        bar->installKeysOn(box);
    ModalLoop::exec(box);
    // If the owner has already destroyed the box, the pointer is null and this delete does
    // nothing.
    delete box.data();
}

// The answer is the caption itself, so a caller can't tell apart two buttons that share one.
QString QtDialogBackend::ask(const Question& question)
{
    CursorServices::ModalScope modal;
    const DialogOwner owner;
    // The box goes with its owner, should the owner close while it is up.
    const QPointer<QMessageBox> box =
        new QMessageBox(toQt(question.icon), QString(), question.message, QMessageBox::NoButton, owner.window());
    box->setInformativeText(question.explanation);
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton* action = box->addButton(question.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    // An empty caption means no such button, and the pointer stays null for the tests below.
    if (!question.cancelCaption.isEmpty())
        cancel = box->addButton(question.cancelCaption, QMessageBox::RejectRole);
    if (!question.alternateCaption.isEmpty())
        alternate = box->addButton(question.alternateCaption, QMessageBox::DestructiveRole);
    box->setDefaultButton(action);
    if (cancel)
        box->setEscapeButton(cancel);
    ModalLoop::exec(box);
    // The button is read before the box is deleted, because the box owns it. Afterwards the
    // pointers are only compared, not followed.
    const QAbstractButton* pressed = box ? box->clickedButton() : nullptr;
    delete box.data();
    if (cancel && pressed == cancel)
        return question.cancelCaption;
    if (alternate && pressed == alternate)
        return question.alternateCaption;
    // No button is known when the box went with its owner. That counts as cancel if there is a
    // cancel button, and otherwise as the action.
    if (!pressed && cancel)
        return question.cancelCaption;
    return question.actionCaption;
}

FolderItem QtDialogBackend::openFile(const QString& prompt, const QStringList& nameFilters)
{
    CursorServices::ModalScope modal;
    const DialogOwner owner;
    // The dialog goes with its owner, should the owner close while it is up.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(owner.window(), prompt, QString(), nameFilters.join(QStringLiteral(";;")));
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog is tested after the loop has ended, since its owner may have destroyed it
    // meanwhile.
    const bool chosen = ModalLoop::exec(dialog) == QDialog::Accepted && dialog;
    const QString path = chosen ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

FolderItem QtDialogBackend::chooseSaveFile(const QString& prompt, const QString& suggestedName,
                                           const QStringList& nameFilters, const SavesOver& savesOver)
{
    CursorServices::ModalScope modal;
    const DialogOwner owner;
    SaveFileDialog dialog(owner.window(), prompt, suggestedName, nameFilters, savesOver);
    // The dialog adds the extension itself, so that it asks before replacing that file.
    dialog.setDefaultSuffix(defaultSuffix(nameFilters));
    if (ModalLoop::exec(&dialog) != QDialog::Accepted)
        return FolderItem();
    const QString path = dialog.selectedFiles().value(0);
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

std::optional<QColor> QtDialogBackend::pickColor(const QString& prompt, const QColor& initial)
{
    CursorServices::ModalScope modal;
    const DialogOwner owner;
    // Cancelling makes Qt return an invalid colour, which becomes nullopt below.
    const QColor picked = QColorDialog::getColor(initial, owner.window(), prompt);
    if (!picked.isValid())
        return std::nullopt;
    return picked;
}

std::optional<QString> QtDialogBackend::promptText(const TextPrompt& prompt)
{
    return Prompter::askText(prompt.message, prompt.defaultValue, prompt.title, prompt.maximumLength,
                             prompt.numbersOnly);
}

std::optional<int> QtDialogBackend::promptChoice(const ChoicePrompt& prompt)
{
    return Prompter::askChoice(prompt.message, prompt.title, prompt.choices, prompt.initialChoice);
}
