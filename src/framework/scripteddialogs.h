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
        enum class Kind { Alert, Question };
        Kind kind = Kind::Alert;
        Icon icon = Icon::None;
        QString text;           // alert text, or the question's message
        Question question;      // filled for questions
        int beepsBefore = 0;    // beeps sounded since the previous dialog
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void beep() override;
    void alert(Icon icon, const QString& text) override;
    QString ask(const Question& question) override;

    // Queues the caption that the next question answers with.
    void answer(const QString& caption);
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
    std::function<void(const Shown&)> onShow_;
    int beeps_ = 0;
    int beepsSinceLast_ = 0;
};
