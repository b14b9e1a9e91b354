/*
 * Stands in for the user: a call that would show a dialog records what it was asked and returns at
 * once, with an answer queued beforehand where it needs one. Answers wait in separate queues by
 * kind, oldest first, and an empty queue gives a fallback that depends on the dialog. The hook
 * runs while the dialog is recorded, before the answer is taken, so it can still queue the answer
 * to that very dialog.
 */
#include "support/scripteddialogs.h"

#include "framework/controls/numberfield.h"

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs()
{
    // Uninstalls only itself; a backend installed since then stays in place.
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
    // With nothing queued the question is answered by its action button. A queued caption is
    // returned without a check that the question offers it.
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

// Opening and saving draw on the same queue, so files must be queued in the order the dialogs come
// up. An empty queue gives a default FolderItem.
FolderItem ScriptedDialogs::nextFile()
{
    if (files_.empty())
        return {};
    FolderItem file = files_.front();
    files_.pop_front();
    return file;
}

FolderItem ScriptedDialogs::openFile(const QString& prompt, const QStringList& nameFilters)
{
    Shown shown;
    shown.kind = Shown::Kind::OpenFile;
    shown.text = prompt;
    shown.nameFilters = nameFilters;
    record(std::move(shown));
    return nextFile();
}

FolderItem ScriptedDialogs::chooseSaveFile(const QString& prompt, const QString& suggestedName,
                                           const QStringList& nameFilters, const SavesOver& savesOver)
{
    Shown shown;
    shown.kind = Shown::Kind::SaveFile;
    shown.text = prompt;
    shown.suggestedName = suggestedName;
    shown.nameFilters = nameFilters;
    shown.savesOver = savesOver;
    record(std::move(shown));
    return nextFile();
}

std::optional<QColor> ScriptedDialogs::pickColor(const QString& prompt, const QColor& initial)
{
    Shown shown;
    shown.kind = Shown::Kind::Color;
    shown.text = prompt;
    record(std::move(shown));
    // The initial colour is not used as a fallback: an empty queue gives the same result as a
    // queued nullopt.
    if (colours_.empty())
        return std::nullopt;
    auto colour = colours_.front();
    colours_.pop_front();
    return colour;
}

void ScriptedDialogs::answerText(std::optional<QString> typed)
{
    typed_.push_back(std::move(typed));
}

void ScriptedDialogs::answerChoice(std::optional<int> row)
{
    rows_.push_back(row);
}

std::optional<QString> ScriptedDialogs::promptText(const TextPrompt& prompt)
{
    Shown shown;
    shown.kind = Shown::Kind::TextPrompt;
    shown.text = prompt.message;
    shown.textPrompt = prompt;
    record(std::move(shown));
    // The default value is returned as it is, without passing through the field below.
    if (typed_.empty())
        return prompt.defaultValue;
    const std::optional<QString> typed = typed_.front();
    typed_.pop_front();
    if (!typed)
        return std::nullopt;
    // The prompt's own field decides what it would hold.
    NumberField field;
    // The field is set up before it gets the text, and the result is read back from it, so it can
    // differ from what was queued. A maximum length of 0 or less sets no limit here.
    field.NumberMode = prompt.numbersOnly;
    if (prompt.maximumLength > 0)
        field.setMaxLength(prompt.maximumLength);
    field.setText(*typed);
    return field.text();
}

std::optional<int> ScriptedDialogs::promptChoice(const ChoicePrompt& prompt)
{
    Shown shown;
    shown.kind = Shown::Kind::ChoicePrompt;
    shown.text = prompt.message;
    shown.choicePrompt = prompt;
    record(std::move(shown));
    // Rows count from 1. With three choices, an initial choice of 0 gives 1 and one of 9 gives 3;
    // without choices the result is 0. A queued row is returned unchecked.
    if (rows_.empty())
        return prompt.choices.isEmpty() ? 0 : qBound(1, prompt.initialChoice, int(prompt.choices.size()));
    const std::optional<int> row = rows_.front();
    rows_.pop_front();
    return row;
}

void ScriptedDialogs::setOnShow(std::function<void(const Shown&)> hook)
{
    onShow_ = std::move(hook);
}

// Drops the hook as well, so it must be set again afterwards.
void ScriptedDialogs::reset()
{
    shown_.clear();
    answers_.clear();
    files_.clear();
    colours_.clear();
    typed_.clear();
    rows_.clear();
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
    // Two beeps, an alert, one beep and a question record 2 and then 1, while beeps_ reaches 3.
    shown.beepsBefore = beepsSinceLast_;
    beepsSinceLast_ = 0;
    shown_.push_back(shown);
    if (onShow_)
        onShow_(shown_.back());
}
