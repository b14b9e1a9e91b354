#pragma once

#include "framework/dialogs/dialogbackend.h"

#include <cstdio>

// Writes every message to a stream instead of showing it, and answers every
// question with its default button and every prompt with its default, so a
// game can run where nobody watches (a stand-alone player started with
// VIRIRIV_DIALOGS=stderr).
class StreamDialogBackend : public DialogBackend
{
public:
    explicit StreamDialogBackend(FILE* stream);

    void beep() override {}
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;
    FolderItem openFile(const QString& prompt, const QStringList& nameFilters) override;
    FolderItem chooseSaveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                              const SavesOver& savesOver) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& initial) override;
    std::optional<QString> promptText(const TextPrompt& prompt) override;
    std::optional<int> promptChoice(const ChoicePrompt& prompt) override;

private:
    void write(const QString& text);

    FILE* m_stream;
};
