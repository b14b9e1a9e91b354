#pragma once

#include "framework/dialogs/dialogbackend.h"

#include <functional>

class MenuBar;

// Alerts and questions as QMessageBox dialogs.
class QtDialogBackend : public DialogBackend {
public:
    // While a game runs, the menu bar whose command keys its alerts carry, as
    // its prompts do (Ctrl+Q ends the run there too); nullptr while none runs.
    // A seam: the player, above the framework, installs it.
    static inline std::function<MenuBar*()> runMenuBar;

    void beep() override;
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;
    FolderItem openFile(const QString& prompt, const QStringList& nameFilters) override;
    FolderItem chooseSaveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                              const SavesOver& savesOver) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& initial) override;
    std::optional<QString> promptText(const TextPrompt& prompt) override;
    std::optional<int> promptChoice(const ChoicePrompt& prompt) override;
};
