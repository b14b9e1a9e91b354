#pragma once

#include "framework/files/folderitem.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What shows messages and questions to the author. The program uses the Qt
// back end; tests install a scripted one so no dialog ever waits for a person.
class DialogBackend {
public:
    enum class Icon { None, Note, Caution };

    // A question with up to three buttons; empty captions hide their buttons.
    struct Question {
        Icon icon = Icon::Note;
        QString message;
        QString explanation;
        QString actionCaption;
        QString cancelCaption;
        QString alternateCaption;
    };

    // A prompt for one line of text.
    struct TextPrompt {
        QString message;
        QString defaultValue;
        QString title;
        int maximumLength = 0; // 0: no limit
        bool numbersOnly = false;
    };

    // A prompt for one choice out of a list.
    struct ChoicePrompt {
        QString message;
        QString title;
        QStringList choices;
        int initialChoice = 1; // from 1
    };

    // Tells whether a folder is saved over as one item (a built game) rather
    // than opened when the author names it in a save dialog.
    using SavesOver = std::function<bool(const FolderItem& folder)>;

    virtual ~DialogBackend() = default;

    virtual void beep() = 0;
    // A modal alert with one OK button; Icon::None is the plain message box.
    virtual void alert(Icon icon, const QString& text) = 0;
    // Returns the caption of the pressed button exactly as it was passed.
    virtual QString ask(const Question& question) = 0;

    // File dialogs; name filters as in QFileDialog ("Viririv Project (*.qvproj)").
    // A cancelled dialog gives a null item. A name saved without an extension
    // gets the one of the first filter (none for any file). A save dialog
    // opens on the suggested name, in its folder when it has one.
    virtual FolderItem openFile(const QString& prompt, const QStringList& nameFilters) = 0;
    FolderItem saveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                        const SavesOver& savesOver = {});
    // The extension, without its point, that saving adds: "qvproj"; empty when none.
    static QString defaultSuffix(const QStringList& nameFilters);
    // The colour picker; nothing when cancelled.
    virtual std::optional<QColor> pickColor(const QString& prompt, const QColor& initial) = 0;
    // The prompt window: the text in the field, or the chosen row (from 1),
    // after OK; nothing after Cancel.
    virtual std::optional<QString> promptText(const TextPrompt& prompt) = 0;
    virtual std::optional<int> promptChoice(const ChoicePrompt& prompt) = 0;

    static DialogBackend& current();
    // Installs a back end (not owned); nullptr restores the Qt back end.
    static void install(DialogBackend* backend);

protected:
    // The save dialog itself: the file as chosen.
    virtual FolderItem chooseSaveFile(const QString& prompt, const QString& suggestedName,
                                      const QStringList& nameFilters, const SavesOver& savesOver) = 0;
};
