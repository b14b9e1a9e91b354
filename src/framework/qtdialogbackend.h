#pragma once

#include "framework/dialogbackend.h"

// Alerts and questions as QMessageBox dialogs.
class QtDialogBackend : public DialogBackend {
public:
    void beep() override;
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;
};
