#pragma once

#include "framework/dialogbackend.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A dialog back end for tests: records every alert, question and beep, and
// answers questions from a queue (the action caption when the queue is empty).
class ScriptedDialogs : public DialogBackend {
public:
    struct Shown {
        enum class Kind { Alert, Question, OpenFile, SaveFile, Color };
        Kind kind = Kind::Alert;
        Icon icon = Icon::None;
        QString text;           // alert text, or the question's message
        Question question;      // filled for questions
        QString suggestedName;  // save dialogs
        QStringList nameFilters; // file dialogs
        int beepsBefore = 0;    // beeps sounded since the previous dialog
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void beep() override;
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;
    FolderItem openFile(const QString& prompt, const QStringList& nameFilters) override;
    FolderItem saveFile(const QString& prompt, const QString& suggestedName,
                        const QStringList& nameFilters) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& initial) override;

    // Queues the caption that the next question answers with.
    void answer(const QString& caption);
    // Queues the file that the next file dialog returns (a null item cancels).
    void answerFile(const FolderItem& file);
    // Queues the colour that the next colour picker returns (nothing cancels).
    void answerColor(std::optional<QColor> colour);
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

    std::vector<Shown> shown_;
    std::deque<QString> answers_;
    std::deque<FolderItem> files_;
    std::deque<std::optional<QColor>> colours_;
    std::function<void(const Shown&)> onShow_;
    int beeps_ = 0;
    int beepsSinceLast_ = 0;
};
