#pragma once

#include "framework/dialogs/dialogbackend.h"

#include <QFileDialog>

// The save dialog: it opens in the suggested item's folder with the item's
// name typed in, also when that item is a folder. Naming a folder that the
// caller saves over as one item replaces it, once the author agrees, where a
// plain save dialog would open it.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget* parent, const QString& prompt, const QString& suggestedName,
                   const QStringList& nameFilters, DialogBackend::SavesOver savesOver);

    void accept() override;

private:
    DialogBackend::SavesOver savesOver_;
};
