/*
 * Checks the DialogTools calls that show messages, ask questions, name exceptions and look up
 * windows. The dialog tests share one ScriptedDialogs instance: a test queues an answer where it
 * needs one, calls DialogTools, then reads back the recorded dialogs and beeps. The expected
 * counts are exact, so each of these tests relies on starting with an empty record. The window
 * tests create Window objects instead and ask which one is in front or still registered, so a
 * window that outlived its test would disturb the next.
 */
#include "framework/dialogs/dialogtools.h"
#include "framework/core/problemreport.h"
#include "framework/core/runtimeexception.h"
#include "framework/dialogs/showntext.h"
#include "support/openwindow.h"
#include "support/scripteddialogs.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using Icon = DialogBackend::Icon;

namespace {
// Returns a reference, so an answer queued through it lands in the one instance that is later read
// for the record.
ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

// One message form and the record it must leave. The call is stored as a function, so forms with
// different parameters can run through the same test body.
struct MessageCase {
    const char* name;
    std::function<void()> show;
    Icon icon;
    const char* text;
    // The cases expect 1 for forms with an icon unless they are told to be silent, and 0 for forms
    // without an icon.
    int beeps;
};

// GoogleTest finds this by argument-dependent lookup when it reports a case; without it a failure
// would print the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class MessageForms : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageForms, ShowTheirTextIconAndBeeps)
{
    const MessageCase& c = GetParam();
    c.show();
    // This must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& shown = dialogs().shown().front();
    EXPECT_EQ(shown.kind, ScriptedDialogs::Shown::Kind::Alert);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
    EXPECT_EQ(dialogs().beeps(), c.beeps);
    // Comparing with the final total checks the order as well: a beep that came after the dialog
    // would give a total of 1 but 0 before it.
    EXPECT_EQ(shown.beepsBefore, c.beeps);
}

// These have static storage duration, so the lambdas below can use them without a capture and may
// run long after the table is built.
const QString m = QStringLiteral("Message");
const QString e = QStringLiteral("Explanation");

// An explanation is joined to its message by a blank line, and an empty one adds nothing:
// NoteVerboseEmpty expects just "Message". The Fatal forms expect the caution icon. The last
// lambda turns the case name into part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    DialogTools, MessageForms,
    ::testing::Values(
        MessageCase{"Note", [] { DialogTools::Note(m); }, Icon::Note, "Message", 1},
        MessageCase{"NoteSilent", [] { DialogTools::Note(m, false); }, Icon::Note, "Message", 0},
        MessageCase{"NoteVerbose", [] { DialogTools::NoteVerbose(m, e); }, Icon::Note, "Message\n\nExplanation", 1},
        MessageCase{"NoteVerboseEmpty", [] { DialogTools::NoteVerbose(m, QString()); }, Icon::Note, "Message", 1},
        MessageCase{"NoteVerboseSilent", [] { DialogTools::NoteVerbose(m, e, false); }, Icon::Note, "Message\n\nExplanation", 0},
        MessageCase{"Caution", [] { DialogTools::Caution(m); }, Icon::Caution, "Message", 1},
        MessageCase{"CautionSilent", [] { DialogTools::Caution(m, false); }, Icon::Caution, "Message", 0},
        MessageCase{"CautionVerbose", [] { DialogTools::CautionVerbose(m, e); }, Icon::Caution, "Message\n\nExplanation", 1},
        MessageCase{"CautionVerboseSilent", [] { DialogTools::CautionVerbose(m, e, false); }, Icon::Caution, "Message\n\nExplanation", 0},
        MessageCase{"Fatal", [] { DialogTools::Fatal(m); }, Icon::Caution, "Message", 1},
        MessageCase{"FatalSilent", [] { DialogTools::Fatal(m, false); }, Icon::Caution, "Message", 0},
        MessageCase{"FatalVerbose", [] { DialogTools::FatalVerbose(m, e); }, Icon::Caution, "Message\n\nExplanation", 1},
        MessageCase{"FatalVerboseSilent", [] { DialogTools::FatalVerbose(m, e, false); }, Icon::Caution, "Message\n\nExplanation", 0},
        MessageCase{"MsgBox", [] { DialogTools::MsgBox(m); }, Icon::None, "Message", 0},
        MessageCase{"ShowReport", [] { DialogTools::Show({m, e}); }, Icon::Caution, "Message\n\nExplanation", 1},
        MessageCase{"ShowReportAlone", [] { DialogTools::Show({m, {}}); }, Icon::Caution, "Message", 1},
        MessageCase{"ShowPlainReport", [] { DialogTools::Show({m, {}, true}); }, Icon::None, "Message", 0}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The first argument selects the icon, here 2 for caution and 0 for note, and the last one says
// whether to beep. Unlike the message forms, the message and explanation stay separate fields of
// the record.
TEST(DialogToolsQuestions, QuickMessageDialogShowsOnlyButtonsWithCaptions)
{
    DialogTools::QuickMessageDialog(2, m, e, QStringLiteral("Go"), QString(), QString(), false);
    DialogTools::QuickMessageDialog(0, m, e, QStringLiteral("Go"), QStringLiteral("Stop"), QStringLiteral("Other"), true);
    ASSERT_EQ(dialogs().shown().size(), 2u);
    const auto& lone = dialogs().shown()[0].question;
    EXPECT_EQ(lone.icon, Icon::Caution); // kind 2 shows the caution icon
    EXPECT_EQ(lone.message, m);
    EXPECT_EQ(lone.explanation, e); // set apart, not joined
    EXPECT_EQ(lone.actionCaption, QStringLiteral("Go"));
    EXPECT_TRUE(lone.cancelCaption.isEmpty());
    EXPECT_TRUE(lone.alternateCaption.isEmpty());
    EXPECT_EQ(dialogs().shown()[0].beepsBefore, 0);
    const auto& three = dialogs().shown()[1].question;
    EXPECT_EQ(three.icon, Icon::Note);
    EXPECT_EQ(three.cancelCaption, QStringLiteral("Stop"));
    EXPECT_EQ(three.alternateCaption, QStringLiteral("Other"));
    EXPECT_EQ(dialogs().shown()[1].beepsBefore, 1);
}

TEST(DialogToolsQuestions, AskFormsPutTheActionCaptionOnTheDefaultButton)
{
    // One queued answer serves one question. NoteAsk takes it and returns "Cancel"; nothing is
    // left for CautionAsk, which then returns the action caption "OK".
    dialogs().answer(QStringLiteral("Cancel"));
    EXPECT_EQ(DialogTools::NoteAsk(m, e, QStringLiteral("Cancel"), QStringLiteral("OK")), QStringLiteral("Cancel"));
    EXPECT_EQ(DialogTools::CautionAsk(m, e, QStringLiteral("Cancel"), QStringLiteral("OK")), QStringLiteral("OK"));
    ASSERT_EQ(dialogs().shown().size(), 2u);
    for (const auto& shown : dialogs().shown()) {
        EXPECT_EQ(shown.question.actionCaption, QStringLiteral("OK"));
        EXPECT_EQ(shown.question.cancelCaption, QStringLiteral("Cancel"));
        // Both dialogs are expected to have 1 here, not 1 and then 2 as a running total over two
        // beeping questions would give.
        EXPECT_EQ(shown.beepsBefore, 1);
    }
    EXPECT_EQ(dialogs().shown()[0].icon, Icon::Note);
    EXPECT_EQ(dialogs().shown()[1].icon, Icon::Caution);
}

TEST(DialogToolsQuestions, AskSaveChangesQuotesTheName)
{
    dialogs().answer(QStringLiteral("Don't Save"));
    const QString answer = DialogTools::AskSaveChanges(QStringLiteral("Game.qvproj"));
    // Ignoring case pins which button was reported, but leaves the capitals of the returned string
    // open.
    EXPECT_EQ(answer.compare(QStringLiteral("don't save"), Qt::CaseInsensitive), 0);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& q = dialogs().shown().front().question;
    EXPECT_EQ(q.message, QStringLiteral("Do you want to save the changes you made to the Viririv project \"Game.qvproj\"?"));
    EXPECT_EQ(q.explanation, QStringLiteral("Your changes will be lost if you don't save them."));
    EXPECT_EQ(q.icon, Icon::Note);
    EXPECT_EQ(q.actionCaption, QStringLiteral("Save"));
    EXPECT_EQ(q.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(q.alternateCaption, QStringLiteral("Don't Save"));
    EXPECT_EQ(dialogs().beeps(), 1);
}

// Every form lays out the head of a long message, explanation and choice,
// never the whole text.
TEST(DialogToolsQuestions, LongTextsShowTheirHead)
{
    const QString line = QStringLiteral("A long line of words, ");
    QString text;
    // Each pass adds 22 characters and a carriage return, so the loop ends after 45591 lines with
    // 1048593 characters, just past the 1048576 asked for.
    while (text.size() < 1024 * 1024)
        text += line + QLatin1Char('\r');
    // The expected text comes from ShownText::head itself, so this test does not fix the exact
    // length of a head. The bound below makes sure that something was really cut.
    const QString message = ShownText::head(text, ShownText::Message);
    ASSERT_LT(message.size(), 4096);
    QString answer;
    int choice = 0;
    DialogTools::NoteVerbose(text, text, false);
    DialogTools::Caution(text, false);
    DialogTools::MsgBox(text);
    DialogTools::QuickMessageDialog(1, text, text, QStringLiteral("OK"), QString(), QString(), false);
    DialogTools::Prompt(text, QString(), 0, answer, false, nullptr);
    DialogTools::Prompt(text, QStringLiteral("Question"), QStringList{text, QStringLiteral("b")}, choice, 1, nullptr);
    const auto& shown = dialogs().shown();
    ASSERT_EQ(shown.size(), 6u);
    // Message and explanation are each cut on their own and then joined, so the joined text can be
    // as long as two heads and the blank line.
    EXPECT_EQ(shown[0].text, message + QStringLiteral("\n\n") + message);
    EXPECT_EQ(shown[1].text, message);
    EXPECT_EQ(shown[2].text, message);
    EXPECT_EQ(shown[3].question.message, message);
    EXPECT_EQ(shown[3].question.explanation, message);
    EXPECT_EQ(shown[4].textPrompt.message, message);
    EXPECT_EQ(shown[5].choicePrompt.message, message);
    // Choices are cut to a limit of their own, and the short "b" comes through whole.
    EXPECT_EQ(shown[5].choicePrompt.choices,
              (QStringList{ShownText::head(text, ShownText::Choice), QStringLiteral("b")}));
    // The head must keep at least 45 characters, two full lines and the carriage return between
    // them, with that return left unconverted.
    EXPECT_TRUE(message.startsWith(line + QLatin1Char('\r') + line));
}

// Stands for an exception class that ErrorToString has no name for. It must come out as
// "UnknownException", not under the name of its base.
class OwnError : public RuntimeException {};

TEST(DialogToolsReports, ErrorToStringNamesEachClass)
{
    // The pointers are to std::exception, so ErrorToString has to find the class from the object
    // at run time. They are shared because an initializer list copies its elements, which unique
    // pointers do not allow.
    const std::vector<std::pair<std::shared_ptr<std::exception>, const char*>> cases = {
        {std::make_shared<NilObjectException>(), "NilObjectException"},
        {std::make_shared<IllegalCastException>(), "IllegalCastException"},
        {std::make_shared<StackOverflowException>(), "StackOverflowException"},
        {std::make_shared<OutOfBoundsException>(), "OutOfBoundsException"},
        {std::make_shared<TypeMismatchException>(), "TypeMismatchException"},
        {std::make_shared<OutOfMemoryException>(), "OutOfMemoryException"},
        {std::make_shared<UnsupportedFormatException>(), "UnsupportedFormatException"},
        {std::make_shared<KeyNotFoundException>(), "KeyNotFoundException"},
        {std::make_shared<EndException>(), "EndException"},
        {std::make_shared<OwnError>(), "UnknownException"},
        {std::make_shared<IOException>(), "UnknownException"},
        {std::make_shared<std::runtime_error>("x"), "UnknownException"},
    };
    for (const auto& [error, name] : cases)
        EXPECT_EQ(DialogTools::ErrorToString(*error), QString::fromLatin1(name)) << name;
}

TEST(DialogToolsReports, ExceptionDialogNamesClassAndPlace)
{
    DialogTools::ExceptionDialog(NilObjectException(), QStringLiteral("GameWindow.Open"));
    DialogTools::ExceptionDialog(EndException(), QStringLiteral("GameWindow.Open"));
    DialogTools::Show(ProblemReport{});
    // Three calls leave one dialog: the EndException and the empty report must show nothing, and
    // the beep count below shows that they make no sound either.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().front().icon, Icon::Caution);
    EXPECT_EQ(dialogs().shown().front().text,
              QStringLiteral("Sorry, an unexpected \"NilObjectException\" has occurred in GameWindow.Open.\n\n"
                             "Please contact Viririv support."));
    EXPECT_EQ(dialogs().beeps(), 1);
}

// Q_OBJECT in a source file is the reason for the .moc include at the end; without it the
// meta-object code of these classes would be missing when linking.
class Palette : public Window {
    Q_OBJECT
public:
    Palette() : Window(FrameKind::FloatingPalette) {}
};

class Document : public Window {
    Q_OBJECT
public:
    Document() : Window(FrameKind::Document) {}
};

// The windows are not shown, so being constructed is enough to be found. Both palettes are newer
// than the document and are still passed over, and with just palettes left the answer is null.
TEST(DialogToolsWindows, GetFrontNonFloatingSkipsPalettes)
{
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), nullptr);
    auto document = std::make_unique<Document>();
    auto palette = std::make_unique<Palette>();
    auto secondPalette = std::make_unique<Palette>();
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), document.get());
    document.reset();
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), nullptr);
}

TEST(DialogToolsWindows, AMadeWindowIsFoundByClass)
{
    EXPECT_EQ(existingWindow<Palette>(), nullptr);
    QPointer<Palette> first = Window::make<Palette>();
    EXPECT_EQ(existingWindow<Palette>(), first.data());
    EXPECT_EQ(existingWindow<Document>(), nullptr);
    // The QPointer does not own the window, so the test deletes it; the lookup must then find
    // nothing.
    delete first.data();
    EXPECT_EQ(existingWindow<Palette>(), nullptr);
}

TEST(DialogToolsWindows, AClosedWindowIsGoneBeforeItsDeletionRuns)
{
    QPointer<Document> document = Window::make<Document>();
    document->show();
    ASSERT_TRUE(document->close());
    EXPECT_FALSE(document.isNull()); // deletion is deferred
    // close() has to take the window out of the lookup at once, or callers could be handed a
    // window that is about to be deleted.
    EXPECT_EQ(existingWindow<Document>(), nullptr);
    // No event loop runs here, so the deferred deletion is delivered by hand; a null receiver
    // means the events of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(document.isNull());
}

TEST(DialogToolsWindows, ALateActivationDoesNotBringAClosedWindowBack)
{
    // The window system may deliver an activation it queued for the show
    // after the window has closed, whenever a yield lets events in.
    QPointer<Document> document = Window::make<Document>();
    // A second open document gives the lookup a definite right answer, so a closed window that
    // came back in front of it would be noticed.
    Document other;
    document->show();
    ASSERT_TRUE(document->close());
    for (QEvent::Type type : {QEvent::WindowActivate, QEvent::Show}) {
        QEvent late(type);
        // The closed window can still receive events because its deletion is pending until the end
        // of the test.
        QCoreApplication::sendEvent(document, &late);
        EXPECT_EQ(existingWindow<Document>(), &other) << type;
        EXPECT_FALSE(WindowRegistry::windows().contains(document.data())) << type;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(document.isNull());
}

// A new window starts in front of older ones, so the second document takes over from the first
// until show() moves the first one forward again.
TEST(DialogToolsWindows, ShowingAWindowBringsItToTheFront)
{
    Document back;
    Palette front;
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), &back);
    Document other;
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), &other);
    back.show();
    EXPECT_EQ(DialogTools::GetFrontNonFloating(), &back);
}
}

#include "dialogtools_test.moc"
