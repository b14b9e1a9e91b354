/*
 * Turns messages, questions, prompts and file or colour requests into calls on the current dialog
 * back end. The Note, Caution and Fatal overloads fill in what the caller left out and end in
 * showAlert; the Ask methods end in QuickMessageDialog. Message texts pass through ShownText::head
 * on the way, while button captions and default answers go through unchanged. The class keeps no
 * state: the back end is looked up for each request, so one installed in between takes effect at
 * the next call.
 */
#include "framework/dialogs/dialogtools.h"

#include "framework/dialogs/dialogbackend.h"
#include "framework/core/problemreport.h"
#include "framework/core/runtimeexception.h"
#include "framework/dialogs/showntext.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

namespace {
DialogBackend& backend() { return DialogBackend::current(); }
}

namespace {
void showAlert(DialogBackend::Icon icon, const QString& message, const QString& explanation, bool beep)
{
    // The :: is needed because the local variable hides the function of the same name, even within
    // its own initializer.
    DialogBackend& backend = ::backend();
    if (beep)
        backend.beep();
    // The two parts go through head() separately and are joined afterwards: "Disk full" and "Free
    // some space." become one text with an empty line between them. Without an explanation no
    // empty line trails the message.
    QString text = ShownText::head(message, ShownText::Message);
    if (!explanation.isEmpty())
        text += QStringLiteral("\n\n") + ShownText::head(explanation, ShownText::Message);
    backend.alert(icon, text);
}
}

void DialogTools::Note(const QString& message) { Note(message, true); }
void DialogTools::Note(const QString& message, bool beep) { NoteVerbose(message, QString(), beep); }
void DialogTools::NoteVerbose(const QString& message, const QString& explanation)
{
    NoteVerbose(message, explanation, true);
}
void DialogTools::NoteVerbose(const QString& message, const QString& explanation, bool beep)
{
    showAlert(DialogBackend::Icon::Note, message, explanation, beep);
}

void DialogTools::Caution(const QString& message) { Caution(message, true); }
void DialogTools::Caution(const QString& message, bool beep) { CautionVerbose(message, QString(), beep); }
void DialogTools::CautionVerbose(const QString& message, const QString& explanation)
{
    CautionVerbose(message, explanation, true);
}
void DialogTools::CautionVerbose(const QString& message, const QString& explanation, bool beep)
{
    showAlert(DialogBackend::Icon::Caution, message, explanation, beep);
}

// Fatal does not end the program or throw: it shows a caution and returns, so the caller must stop
// its own work.
void DialogTools::Fatal(const QString& message) { Caution(message); }
void DialogTools::Fatal(const QString& message, bool beep) { Caution(message, beep); }
void DialogTools::FatalVerbose(const QString& message, const QString& explanation)
{
    CautionVerbose(message, explanation);
}
void DialogTools::FatalVerbose(const QString& message, const QString& explanation, bool beep)
{
    CautionVerbose(message, explanation, beep);
}

QString DialogTools::QuickMessageDialog(int iconKind, const QString& message, const QString& explanation,
                                        const QString& actionCaption, const QString& cancelCaption,
                                        const QString& alternateCaption, bool beep)
{
    DialogBackend::Question question;
    // Kinds other than 0 come out as Caution, which covers both 1 and 2.
    question.icon = iconKind == 0 ? DialogBackend::Icon::Note : DialogBackend::Icon::Caution;
    question.message = ShownText::head(message, ShownText::Message);
    question.explanation = ShownText::head(explanation, ShownText::Message);
    // Captions skip ShownText because callers compare the returned caption with the one they
    // passed in.
    question.actionCaption = actionCaption;
    question.cancelCaption = cancelCaption;
    question.alternateCaption = alternateCaption;
    DialogBackend& backend = ::backend();
    if (beep)
        backend.beep();
    return backend.ask(question);
}

// The cancel caption comes before the action caption here, the reverse of QuickMessageDialog. Both
// are strings, so a swap would compile and merely exchange the buttons. The empty alternate
// caption hides the third button.
QString DialogTools::NoteAsk(const QString& message, const QString& explanation,
                             const QString& cancelCaption, const QString& actionCaption)
{
    return QuickMessageDialog(0, message, explanation, actionCaption, cancelCaption, QString(), true);
}

QString DialogTools::CautionAsk(const QString& message, const QString& explanation,
                                const QString& cancelCaption, const QString& actionCaption)
{
    return QuickMessageDialog(1, message, explanation, actionCaption, cancelCaption, QString(), true);
}

// The captions double as the return values, so rewording one here also means changing the callers
// that compare against it. "Don't Save" is the alternate button, which keeps it distinct from
// "Cancel".
QString DialogTools::AskSaveChanges(const QString& documentName)
{
    return QuickMessageDialog(
        0,
        QStringLiteral("Do you want to save the changes you made to the Viririv project \"") + documentName
            + QStringLiteral("\"?"),
        QStringLiteral("Your changes will be lost if you don't save them."), QStringLiteral("Save"),
        QStringLiteral("Cancel"), QStringLiteral("Don't Save"), true);
}

bool DialogTools::Prompt(const QString& message, const QString& defaultValue, const QString& title,
                         int maximumLength, QString& answer, bool numbersOnly, QWidget*)
{
    // The default value is not passed through ShownText, since it is editable content that can
    // come back as the answer.
    const std::optional<QString> typed = backend().promptText(
        {ShownText::head(message, ShownText::Message), defaultValue, title, maximumLength, numbersOnly});
    if (!typed)
        return false;
    answer = *typed;
    return true;
}

bool DialogTools::Prompt(const QString& message, const QString& defaultValue, int maximumLength,
                         QString& answer, bool numbersOnly, QWidget* owner)
{
    // The full version leaves its answer alone on Cancel, so a local takes the typed text and the
    // caller's answer is then set on both paths.
    QString typed;
    const bool ok =
        Prompt(message, defaultValue, QStringLiteral("Question"), maximumLength, typed, numbersOnly, owner);
    answer = ok ? typed : QString();
    return ok;
}

bool DialogTools::Prompt(const QString& message, const QString& title, const QStringList& choices,
                         int& choice, int initialChoice, QWidget*)
{
    // Rows may be shown in another form, but their number and order stay those of the caller's
    // list. The answer is a row and not a text, so it still fits that list: a choice of 2 means
    // choices[1], even if two rows look alike.
    QStringList shown;
    shown.reserve(choices.size());
    for (const QString& each : choices)
        shown << ShownText::head(each, ShownText::Choice);
    const std::optional<int> chosen =
        backend().promptChoice({ShownText::head(message, ShownText::Message), title, shown, initialChoice});
    if (!chosen)
        return false;
    choice = *chosen;
    return true;
}

// Gives a fixed name by testing the types in turn. dynamic_cast also matches derived classes, so a
// class derived from one of those tested here needs its own test ahead of its base. The
// framework's exceptions are siblings under RuntimeException, so their order among themselves does
// not matter. An error that matches none, such as a std::logic_error, gives "UnknownException".
QString DialogTools::ErrorToString(const std::exception& error)
{
    if (dynamic_cast<const NilObjectException*>(&error))
        return QStringLiteral("NilObjectException");
    if (dynamic_cast<const IllegalCastException*>(&error))
        return QStringLiteral("IllegalCastException");
    if (dynamic_cast<const StackOverflowException*>(&error))
        return QStringLiteral("StackOverflowException");
    if (dynamic_cast<const OutOfBoundsException*>(&error))
        return QStringLiteral("OutOfBoundsException");
    if (dynamic_cast<const TypeMismatchException*>(&error))
        return QStringLiteral("TypeMismatchException");
    // A failed new throws std::bad_alloc, which is not a RuntimeException, so it is tested
    // separately to get the same name.
    if (dynamic_cast<const OutOfMemoryException*>(&error) || dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("OutOfMemoryException");
    if (dynamic_cast<const UnsupportedFormatException*>(&error))
        return QStringLiteral("UnsupportedFormatException");
    if (dynamic_cast<const KeyNotFoundException*>(&error))
        return QStringLiteral("KeyNotFoundException");
    if (dynamic_cast<const EndException*>(&error))
        return QStringLiteral("EndException");
    return QStringLiteral("UnknownException");
}

void DialogTools::ExceptionDialog(const std::exception& error, const QString& place)
{
    // Going through Show means that a report with nothing found brings up no dialog.
    Show(ProblemReport::unexpected(error, place));
}

void DialogTools::Show(const ProblemReport& problem)
{
    if (!problem.found())
        return;
    // A plain problem shows its message alone and without a beep. The other two branches use the
    // Fatal forms without a beep argument, which do beep.
    if (problem.plain)
        MsgBox(problem.message);
    else if (problem.explanation.isEmpty())
        Fatal(problem.message);
    else
        FatalVerbose(problem.message, problem.explanation);
}

// Takes the first match, so it relies on WindowRegistry listing the front window first. Unlike
// DialogOwner::current it does not test visibility, and PlainBox windows count.
Window* DialogTools::GetFrontNonFloating()
{
    for (Window* window : WindowRegistry::windows()) {
        if (window->frameKind() != Window::FrameKind::FloatingPalette)
            return window;
    }
    return nullptr;
}

void DialogTools::MsgBox(const QString& text)
{
    // Calls alert directly and not through showAlert, which has no way to pass a missing icon's
    // silence on by itself: beeping is the caller's choice there.
    backend().alert(DialogBackend::Icon::None, ShownText::head(text, ShownText::Message));
}

void DialogTools::Beep()
{
    backend().beep();
}

FolderItem DialogTools::OpenFile(const QString& prompt, const QStringList& nameFilters)
{
    return backend().openFile(prompt, nameFilters);
}

FolderItem DialogTools::SaveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                                 const DialogBackend::SavesOver& savesOver)
{
    // This is the back end's non-virtual saveFile, so the returned item may carry an extension
    // that the author did not type.
    return backend().saveFile(prompt, suggestedName, nameFilters, savesOver);
}

std::optional<QColor> DialogTools::PickColor(const QString& prompt, const QColor& initial)
{
    return backend().pickColor(prompt, initial);
}
