/*
 * Short scripts go through the fixture's interpreter, and the tests compare what the fake host
 * recorded and what the replaced system services appended to one list. Where it matters that a
 * script was stopped, a LET behind the tested statement sets `after` to 1, so 0 means the LET
 * never ran. Tables of cases reuse one host, so each round empties the records it compares before
 * running its script.
 */
#include "interpreterfixture.h"
#include "framework/dialogs/showntext.h"
#include "player/stdlib/speechpieces.h"
#include "player/stdlib/systemservices.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The window, card and system statements against the fake host, with the
// system's speech, browser and file opening replaced.
class WindowCommandsTest : public InterpreterFixture
{
protected:
    WindowCommandsTest()
    {
        // Both methods quit before they return, so a statement with one as an argument ends the
        // script while its arguments are still being evaluated.
        addMethod("Stop$", QVMethod::ReturnString, "", lines({"QUIT", "RETURN \"x\""}));
        addMethod("Stop", QVMethod::ReturnNumber, "", lines({"QUIT", "RETURN 1"}));
        SystemServices::overrides().speak = [this](const QString& text) { system << "speak " + text; };
        SystemServices::overrides().showURL = [this](const QString& text) { system << "url " + text; };
        SystemServices::overrides().launch = [this](const QString& path) { system << "launch " + path; };
    }
    // The overrides outlive the fixture and their lambdas hold this, so leaving them set would let
    // a later call append to a destroyed list.
    ~WindowCommandsTest() override { SystemServices::overrides() = {}; }

    QStringList system;
};

TEST_F(WindowCommandsTest, GotoCardChangesToACardOfTheGameOrReportsTheNumber)
{
    // With five cards, 1 to 5 are valid. Fractions are cut toward zero, so 2.9 goes to card 2 and
    // -1.5 is reported as -1.
    host.cards = 5;
    const struct {
        const char* statement;
        std::vector<int32_t> changes;
        QString message;
    } cases[] = {
        {"GOTOCARD 2", {2}, {}},
        {"GOTOCARD 5", {5}, {}},
        {"GOTOCARD 2.9", {2}, {}},
        {"GOTOCARD 0", {}, "Invalid card: 0"},
        {"GOTOCARD 6", {}, "Invalid card: 6"},
        {"GOTOCARD -1.5", {}, "Invalid card: -1"},
        {"GOTOCARD Stop", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.cardChanges.clear();
        host.errors.clear();
        run(lines({c.statement, "LET after = 1"}));
        EXPECT_EQ(host.cardChanges, c.changes);
        // A refused number and a quit both stop the script. An earlier round may have set 1 here,
        // so the check relies on run starting with fresh variables.
        EXPECT_EQ(number("after"), c.changes.empty() ? 0 : 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(host.errors.empty());
        } else {
            ASSERT_EQ(messages(), std::vector<QString>{c.message});
            EXPECT_EQ(host.errors[0].location, CardLocation);
            EXPECT_EQ(host.errors[0].line, 1);
        }
    }
}

TEST_F(WindowCommandsTest, WindowAndTextWindowStatementsAskTheWindow)
{
    // Stop as the width ends the script after the text was set but before any size or centring,
    // while Stop$ as the body leaves the window untouched.
    const struct {
        const char* statement;
        QStringList calls;
    } cases[] = {
        {"TEXTWINDOW \"T\", \"body\"", {"SetTextWindow T body", "CenterTextWindow"}},
        {"TEXTWINDOW \"T\", \"body\", 300.7, 200",
         {"SetTextWindow T body", "SetTextWindowSize 300 200", "CenterTextWindow"}},
        {"TEXTWINDOW \"T\", \"body\", Stop, 200", {"SetTextWindow T body"}},
        {"TEXTWINDOW \"T\", Stop$", {}},
        {"ABOUTWINDOW", {"AboutWindow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.calls.clear();
        run(c.statement);
        EXPECT_EQ(host.calls, c.calls);
    }

    run(lines({"MOVEWINDOW 10.5, -20", "SETWINDOWTITLE \"Game\" + \"!\""}));
    EXPECT_EQ(host.left, 10);
    EXPECT_EQ(host.top, -20);
    EXPECT_EQ(host.title, "Game!");

    // The quit comes in the second argument, yet left stays 10: nothing moves until both
    // coordinates are known.
    run(lines({"MOVEWINDOW 1, Stop", "SETWINDOWTITLE Stop$"}));
    EXPECT_EQ(host.left, 10);
    EXPECT_EQ(host.title, "Game!");
}

// A text of 1.1 MB: the titles and the text window get its head, speech
// hears the head of it in pieces.
TEST_F(WindowCommandsTest, LongTextsReachTheWindowsAndSpeechBounded)
{
    // 17 characters doubled 16 times make 17 * 65536 = 1114112 bytes.
    run(lines({"LET T$ = \"Words in a line. \"", "FOR I = 1 TO 16", "  LET T$ = T$ + T$", "NEXT",
               "TEXTWINDOW T$, T$", "SPEAKSTRING T$", "SETWINDOWTITLE T$"}));
    const QByteArray text = this->text("T$");
    ASSERT_GT(text.size(), 1000000);
    const QString title = ShownText::head(text, ShownText::Title);
    EXPECT_EQ(host.title, title);
    EXPECT_EQ(title.size(), ShownText::Title.characters + 1);
    EXPECT_EQ(host.calls.value(0), QStringLiteral("SetTextWindow %1 %2").arg(title, ShownText::head(text, ShownText::Page)));
    QByteArray spoken;
    for (const QString& call : system) {
        // The text is ASCII, so the character count of a call can be held against a limit in
        // bytes.
        EXPECT_LE(call.size(), QStringLiteral("speak ").size() + SpeechPieces::PieceBytes);
        spoken += call.mid(6).toUtf8();
    }
    // The joined pieces must equal the head exactly, which also shows that no byte is lost or
    // doubled where two pieces meet.
    EXPECT_EQ(spoken, text.left(SpeechPieces::SpokenBytes));

    // Emptied, so the title from the first script cannot pass for the result of the assignment; 2
    // characters doubled 20 times give 2097152 bytes.
    host.title.clear();
    run(lines({"LET T$ = \"ab\"", "FOR I = 1 TO 20", "  LET T$ = T$ + T$", "NEXT", "LET WINDOWTITLE$ = T$"}));
    EXPECT_EQ(host.title, ShownText::head(this->text("T$"), ShownText::Title));
}

TEST_F(WindowCommandsTest, BeepSpeechAndAddressesGoToTheSystem)
{
    // Stop$ quits inside the second SPEAKSTRING, so neither that speech nor the address after it
    // gets out.
    run(lines({"BEEP", "SPEAKSTRING \"hello\"", "GOTOURL \"http://example.com/\"", "SPEAKSTRING Stop$",
               "GOTOURL \"never\""}));
    EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    EXPECT_EQ(system, (QStringList{"speak hello", "url http://example.com/"}));
}

// Anything else, an empty address included, is passed over: no report, and
// the script goes on.
TEST_F(WindowCommandsTest, GotoUrlHandsOnWebAndMailAddressesOnly)
{
    const struct {
        const char* address;
        bool delivered;
    } cases[] = {
        {"https://example.com/a?b=1", true},
        {"http://example.com/", true},
        {"www.example.com", true},
        {"mailto:someone@example.com", true},
        {"/etc/shadow", false},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        system.clear();
        host.errors.clear();
        run(lines({QByteArray("GOTOURL \"").append(c.address).append('"').constData(), "LET after = 1"}));
        EXPECT_EQ(system, c.delivered ? QStringList{QStringLiteral("url ") + QString::fromUtf8(c.address)}
                                      : QStringList());
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_EQ(number("after"), 1);
    }
}

TEST_F(WindowCommandsTest, LaunchOpensAFileOfTheGameOrReportsTheParameter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    host.root = FolderItem(folder.path());
    QFile file(folder.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    run(lines({"LAUNCH \"notes.txt\"", "LET after = 1"}));
    EXPECT_EQ(system, QStringList{"launch " + folder.filePath("notes.txt")});
    EXPECT_EQ(number("after"), 1);

    for (const char* path : {"\"missing.txt\"", "\"\""}) {
        SCOPED_TRACE(path);
        system.clear();
        host.errors.clear();
        // LAUNCH stands on the second line so that the reported line shows the statement's place
        // and not just the script's start.
        run(lines({"LET x = 1", QByteArray("LAUNCH ").append(path).constData(), "LET after = 1"}));
        EXPECT_EQ(messages(), std::vector<QString>{"Invalid parameter in LAUNCH."});
        EXPECT_EQ(host.errors[0].line, 2);
        EXPECT_TRUE(system.isEmpty());
        EXPECT_EQ(number("after"), 0);
    }
}

} // namespace
