/*
 * Stands in for real dialogs: each call stores what would have been shown and returns at once with
 * a queued answer. The dialogs all pass through record, which also counts the beeps and runs the
 * hook. Questions, files and colours have separate queues, each used first in, first out; an empty
 * file or colour queue acts as a cancelled dialog.
 */
#include "framework/scripteddialogs.h"

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs()
{
    // Uninstalled only when it is the current back end, so that no pointer to a destroyed object
    // stays behind and another back end is left alone.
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
    // Recorded before the queue is read, so the hook can still queue the answer to this very
    // question.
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

void ScriptedDialogs::answerFile(const FolderItem& file)
{
    files_.push_back(file);
}

void ScriptedDialogs::answerColor(std::optional<QColor> colour)
{
    colours_.push_back(colour);
}

FolderItem ScriptedDialogs::openFile(const QString& prompt, const QStringList& nameFilters)
{
    Shown shown;
    shown.kind = Shown::Kind::OpenFile;
    shown.text = prompt;
    shown.nameFilters = nameFilters;
    record(std::move(shown));
    // Open and save dialogs draw on the same queue, so files must be queued in the order in which
    // the dialogs appear.
    if (files_.empty())
        return {};
    FolderItem file = files_.front();
    files_.pop_front();
    return file;
}

FolderItem ScriptedDialogs::saveFile(const QString& prompt, const QString& suggestedName,
                                     const QStringList& nameFilters)
{
    Shown shown;
    shown.kind = Shown::Kind::SaveFile;
    shown.text = prompt;
    shown.suggestedName = suggestedName;
    shown.nameFilters = nameFilters;
    record(std::move(shown));
    if (files_.empty())
        return {};
    FolderItem file = files_.front();
    files_.pop_front();
    return file;
}

std::optional<QColor> ScriptedDialogs::pickColor(const QString& prompt, const QColor& initial)
{
    Shown shown;
    shown.kind = Shown::Kind::Color;
    shown.text = prompt;
    record(std::move(shown));
    if (colours_.empty())
        return std::nullopt;
    // A queued nullopt cancels like an empty queue, but uses up one place.
    auto colour = colours_.front();
    colours_.pop_front();
    return colour;
}

void ScriptedDialogs::setOnShow(std::function<void(const Shown&)> hook)
{
    onShow_ = std::move(hook);
}

// Drops unused answers and the hook along with the records, so that nothing carries over to the
// next use.
void ScriptedDialogs::reset()
{
    shown_.clear();
    answers_.clear();
    files_.clear();
    colours_.clear();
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
    // Two beeps and then two alerts give beepsBefore 2 and 0, while beeps_ stays at 2.
    shown.beepsBefore = beepsSinceLast_;
    beepsSinceLast_ = 0;
    shown_.push_back(shown);
    // The hook gets a reference into shown_; showing another dialog from the hook can reallocate
    // the vector and end that reference.
    if (onShow_)
        onShow_(shown_.back());
}
