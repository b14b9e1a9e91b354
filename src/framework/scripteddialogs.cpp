#include "framework/scripteddialogs.h"

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs()
{
    if (&DialogBackend::current() == this)
        DialogBackend::install(nullptr);
}

void ScriptedDialogs::beep()
{
    ++beeps_;
    ++beepsSinceLast_;
}

void ScriptedDialogs::alert(Icon icon, const QString& text)
{
    Shown shown;
    shown.kind = Shown::Kind::Alert;
    shown.icon = icon;
    shown.text = text;
    record(std::move(shown));
}

QString ScriptedDialogs::ask(const Question& question)
{
    Shown shown;
    shown.kind = Shown::Kind::Question;
    shown.icon = question.icon;
    shown.text = question.message;
    shown.question = question;
    record(std::move(shown));
    if (answers_.empty())
        return question.actionCaption;
    QString caption = answers_.front();
    answers_.pop_front();
    return caption;
}

void ScriptedDialogs::answer(const QString& caption)
{
    answers_.push_back(caption);
}

void ScriptedDialogs::setOnShow(std::function<void(const Shown&)> hook)
{
    onShow_ = std::move(hook);
}

void ScriptedDialogs::reset()
{
    shown_.clear();
    answers_.clear();
    onShow_ = nullptr;
    beeps_ = 0;
    beepsSinceLast_ = 0;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& shown : shown_)
        result << shown.text;
    return result;
}

ScriptedDialogs& ScriptedDialogs::instance()
{
    static ScriptedDialogs dialogs;
    return dialogs;
}

void ScriptedDialogs::record(Shown shown)
{
    shown.beepsBefore = beepsSinceLast_;
    beepsSinceLast_ = 0;
    shown_.push_back(shown);
    if (onShow_)
        onShow_(shown_.back());
}
