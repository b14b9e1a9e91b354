#pragma once

#include "framework/dialogs/dialogbackend.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A dialog back end for tests: records every alert, question and beep, and
// answers questions from a queue (the action caption when the queue is empty).
class ScriptedDialogs : public DialogBackend {
public:
    struct Shown {
        enum class Kind { Alert, Question, OpenFile, SaveFile, Color, TextPrompt, ChoicePrompt };
        Kind kind = Kind::Alert;
        Icon icon = Icon::None;
        QString text;           // alert text, or the question's message
        Question question;      // filled for questions
        TextPrompt textPrompt;  // filled for text prompts
        ChoicePrompt choicePrompt; // filled for choice prompts
        QString suggestedName;  // save dialogs
        QStringList nameFilters; // file dialogs
        SavesOver savesOver;    // save dialogs: the folders saved over as one item
        int beepsBefore = 0;    // beeps sounded since the previous dialog
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void beep() override;
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;
    FolderItem openFile(const QString& prompt, const QStringList& nameFilters) override;
    FolderItem chooseSaveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                              const SavesOver& savesOver) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& initial) override;
    std::optional<QString> promptText(const TextPrompt& prompt) override;
    std::optional<int> promptChoice(const ChoicePrompt& prompt) override;

    // Queues the caption that the next question answers with.
    void answer(const QString& caption);
    // Queues the file that the next file dialog returns (a null item cancels).
    void answerFile(const FolderItem& file);
    // Queues the colour that the next colour picker returns (nothing cancels).
    void answerColor(std::optional<QColor> colour);
    // Queues what the author types into the next text prompt before OK
    // (nothing presses Cancel). The field's rules apply as for a paste over
    // the default text: the maximum length, and the number filter's repair
    // for a numbers-only prompt. With the queue empty, OK keeps the default.
    void answerText(std::optional<QString> typed);
    // Queues the row (from 1) chosen in the next choice prompt before OK
    // (nothing presses Cancel). With the queue empty, OK keeps the initial row.
    void answerChoice(std::optional<int> row);
    // Called whenever a dialog is shown, before it returns.
    void setOnShow(std::function<void(const Shown&)> hook);
    void reset();

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    int beeps() const { return beeps_; }

    // The instance that the test main installs for every test.
    static ScriptedDialogs& instance();

private:
    void record(Shown shown);
    // The queued file, or a null item (a cancelled dialog).
    FolderItem nextFile();

    std::vector<Shown> shown_;
    std::deque<QString> answers_;
    std::deque<FolderItem> files_;
    std::deque<std::optional<QColor>> colours_;
    std::deque<std::optional<QString>> typed_;
    std::deque<std::optional<int>> rows_;
    std::function<void(const Shown&)> onShow_;
    int beeps_ = 0;
    int beepsSinceLast_ = 0;
};
