/*
 * Sets up a save dialog from a suggested path and decides, when it is accepted, whether a chosen
 * folder is opened or saved over. The constructor stores the caller's test, and accept() consults
 * it.
 */
#include "framework/dialogs/savefiledialog.h"

#include <QFileInfo>
#include <QMessageBox>

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& prompt, const QString& suggestedName,
                               const QStringList& nameFilters, DialogBackend::SavesOver savesOver)
    : QFileDialog(parent, prompt, QString(), nameFilters.join(QStringLiteral(";;"))), savesOver_(std::move(savesOver))
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // A native dialog would open the folder whatever it is.
    if (savesOver_)
        setOption(QFileDialog::DontUseNativeDialog);
    const QFileInfo suggested(suggestedName);
    if (suggestedName.contains(QLatin1Char('/')))
        setDirectory(suggested.absolutePath());
    selectFile(suggested.fileName());
}

void SaveFileDialog::accept()
{
    const QString chosen = selectedFiles().value(0);
    const QFileInfo item(chosen);
    // The caller's test runs last, so it is asked only about an existing folder. Everything else
    // takes Qt's normal path.
    if (!savesOver_ || chosen.isEmpty() || !item.isDir() || !savesOver_(FolderItem(chosen))) {
        QFileDialog::accept();
        return;
    }
    if (!testOption(QFileDialog::DontConfirmOverwrite)
        && QMessageBox::warning(this, windowTitle(),
                                QStringLiteral("\u201C%1\u201D already exists. Do you want to replace it?")
                                    .arg(item.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // This skips QFileDialog::accept(), which would enter the folder and keep the dialog open.
    QDialog::accept();
}
