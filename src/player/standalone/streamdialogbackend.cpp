/*
 * Turns each dialog into text on a stream and returns at once, so a caller never waits for a user.
 * File and colour requests come back empty, the other questions with the default they carry.
 */
#include "player/standalone/streamdialogbackend.h"

// The stream is borrowed: it must stay open as long as this object is used.
StreamDialogBackend::StreamDialogBackend(FILE* stream)
    : m_stream(stream)
{
}

void StreamDialogBackend::write(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs(line.toUtf8().append('\n').constData(), m_stream);
    // Flushed per message, so the text is out even if the process dies right after.
    std::fflush(m_stream);
}

void StreamDialogBackend::alert(Icon, const QString& text)
{
    write(text);
}

QString StreamDialogBackend::ask(const Question& question)
{
    write(question.message + QLatin1Char('\n') + question.explanation);
    return question.actionCaption;
}

FolderItem StreamDialogBackend::openFile(const QString& prompt, const QStringList&)
{
    write(prompt);
    return {};
}

FolderItem StreamDialogBackend::chooseSaveFile(const QString& prompt, const QString&, const QStringList&,
                                               const SavesOver&)
{
    write(prompt);
    return {};
}

std::optional<QColor> StreamDialogBackend::pickColor(const QString& prompt, const QColor&)
{
    write(prompt);
    return std::nullopt;
}

std::optional<QString> StreamDialogBackend::promptText(const TextPrompt& prompt)
{
    write(prompt.message);
    return prompt.defaultValue;
}

std::optional<int> StreamDialogBackend::promptChoice(const ChoicePrompt& prompt)
{
    write(prompt.message);
    return prompt.initialChoice;
}
