#pragma once

#include "framework/dialogs/dialogbackend.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

class QWidget;
class Window;
struct ProblemReport;

// Every message and short question to the author goes through here.
class DialogTools {
public:
    static void Note(const QString& message);
    static void Note(const QString& message, bool beep);
    static void NoteVerbose(const QString& message, const QString& explanation);
    static void NoteVerbose(const QString& message, const QString& explanation, bool beep);
    static void Caution(const QString& message);
    static void Caution(const QString& message, bool beep);
    static void CautionVerbose(const QString& message, const QString& explanation);
    static void CautionVerbose(const QString& message, const QString& explanation, bool beep);
    static void Fatal(const QString& message);
    static void Fatal(const QString& message, bool beep);
    static void FatalVerbose(const QString& message, const QString& explanation);
    static void FatalVerbose(const QString& message, const QString& explanation, bool beep);

    // Icon kind 0 note, 1 caution, 2 stop (shown as caution). Returns the
    // caption of the pressed button exactly as it was passed.
    static QString QuickMessageDialog(int iconKind, const QString& message, const QString& explanation,
                                      const QString& actionCaption, const QString& cancelCaption,
                                      const QString& alternateCaption, bool beep);
    static QString NoteAsk(const QString& message, const QString& explanation,
                           const QString& cancelCaption, const QString& actionCaption);
    static QString CautionAsk(const QString& message, const QString& explanation,
                              const QString& cancelCaption, const QString& actionCaption);
    // Returns "Save", "Cancel" or "Don't Save".
    static QString AskSaveChanges(const QString& documentName);

    // The prompt window, modal; true when the author pressed OK. The owner
    // window is not used: a prompt always stands on its own.
    // One line of text: on OK the answer receives the field's text; on Cancel
    // it is left as it was. Maximum length 0 means no limit; numbers only
    // switches the field's number filter on.
    static bool Prompt(const QString& message, const QString& defaultValue, const QString& title,
                       int maximumLength, QString& answer, bool numbersOnly, QWidget* owner);
    // The same titled "Question", except that Cancel empties the answer.
    static bool Prompt(const QString& message, const QString& defaultValue, int maximumLength,
                       QString& answer, bool numbersOnly, QWidget* owner);
    // One of the choices: on OK the choice receives the chosen row (from 1);
    // on Cancel it is left as it was. The initial choice (from 1) is selected
    // first, the first row when it is below 1.
    static bool Prompt(const QString& message, const QString& title, const QStringList& choices,
                       int& choice, int initialChoice, QWidget* owner);

    static QString ErrorToString(const std::exception& error);
    static void ExceptionDialog(const std::exception& error, const QString& place);
    // What a reader, check or operation found: plain ones in the plain
    // message box, the others as a caution; nothing when nothing was found.
    static void Show(const ProblemReport& problem);

    // The frontmost window that is not a floating palette, or nullptr.
    static Window* GetFrontNonFloating();

    // The framework's plain message box: no icon, no beep, one OK button.
    static void MsgBox(const QString& text);

    static void Beep();
    // File dialogs and the colour picker, through the dialog back end: a
    // cancelled dialog gives a null item or nothing.
    static FolderItem OpenFile(const QString& prompt, const QStringList& nameFilters);
    static FolderItem SaveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                               const DialogBackend::SavesOver& savesOver = {});
    static std::optional<QColor> PickColor(const QString& prompt, const QColor& initial);
};
