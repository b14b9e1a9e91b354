/*
 * Drives the Find/Replace window against a real text area, calling the button actions directly.
 * The fixture puts the target area in a holder window, runs the area's own Find command and then
 * opens the Find/Replace window, so the order ties the two together. A test sets text, selection
 * and search texts with setUp, runs act, and compares the text, the selection and the number of
 * beeps. The static lastfind and lastreplace outlive the window and would otherwise carry over
 * between tests.
 */
#include "framework/controls/selectallarea.h"
#include "framework/windows/window.h"
#include "scripteditor/findreplace.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lets the case tables name a button; act turns the name into the call.
enum class Action { Next, Previous, Replace, ReplaceAll };

class FindReplaceTest : public ::testing::Test {
protected:
    FindReplaceTest()
    {
        // Cleared before the window opens, because a new window takes its texts from these two.
        FindReplace::lastfind.clear();
        FindReplace::lastreplace.clear();
        holder = new Window(Window::FrameKind::Document);
        target = new SelectAllArea(holder);
        holder->resize(300, 200);
        target->resize(300, 200);
        holder->show();
        target->_FindMenuItem_Action();
        window = FindReplace::ShowFindReplace(slot);
        // Waits until the timer has run out, so that nothing it does can land on top of the texts
        // a test sets.
        EXPECT_TRUE(eventually([this] { return !window->Timer1->isActive(); }));
    }
    ~FindReplaceTest() override
    {
        // Looks the window up instead of using the member, which points to a destroyed window once
        // a test has closed it.
        delete existingWindow<FindReplace>();
        // Takes target along, its child. The pointer is null if the test has already deleted it.
        delete holder;
        FindReplace::lastfind.clear();
        FindReplace::lastreplace.clear();
    }

    void act(Action action)
    {
        switch (action) {
        case Action::Next: window->PushButton1_Action(); break;
        case Action::Previous: window->PushButton2_Action(); break;
        case Action::Replace: window->rpl_Action(); break;
        case Action::ReplaceAll: window->rplall_Action(); break;
        }
    }
    void setUp(const QString& text, int start, int length, const QString& find, const QString& replace = {})
    {
        // The text goes in before the selection, whose positions refer to it. This is a helper
        // that tests call for each case, not the SetUp that GoogleTest runs.
        target->setText(text);
        target->setSelection(start, length);
        window->findtxt->setText(find);
        window->reptxt->setText(replace);
    }
    std::pair<int, int> selection() const { return {target->SelStart(), target->SelEnd()}; }

    Window* holder = nullptr;
    SelectAllArea* target = nullptr;
    WindowSlot<FindReplace> slot;
    FindReplace* window = nullptr;
};

TEST_F(FindReplaceTest, TheWindowHasItsControls)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Find/Replace"));
    // The first pair is spelled out to fix the element type; the braces after it are built as the
    // same type.
    for (const auto& [button, caption] : {std::pair{window->PushButton1, "Next"}, {window->PushButton2, "Previous"},
                                          {window->rpl, "Replace"}, {window->rplall, "Replace All"}})
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_EQ(window->StaticText1->text(), QStringLiteral("Find:"));
    EXPECT_EQ(window->StaticText2->text(), QStringLiteral("Replace with:"));
}

// One starting state and the selections, as start and end, that repeated presses of the same
// button should give in turn.
struct WalkCase {
    const char* text;
    int start;
    int length;
    const char* find;
    Action action;
    std::vector<std::pair<int, int>> selections;
};

TEST_F(FindReplaceTest, NextAndPreviousWalkTheOccurrencesIgnoringCaseAndWrap)
{
    // The search goes on from the end of the selection, or backwards from its start, and wraps. In
    // "aaa" with 0 to 2 selected, Next finds no "aa" from 2 on and comes round to 0; the
    // overlapping match at 1 is not offered. Positions count characters, not bytes: the accented
    // letter takes two bytes in UTF-8 but one position, and the CR in "line one" and "line two"
    // takes one, which puts the second match at 9.
    const WalkCase cases[] = {
        {"a-a-a", 0, 0, "a", Action::Next, {{0, 1}, {2, 3}, {4, 5}, {0, 1}}},
        {"a-a-a", 2, 1, "a", Action::Previous, {{0, 1}, {4, 5}, {2, 3}}},
        {"Print PRINT print", 0, 0, "print", Action::Next, {{0, 5}, {6, 11}, {12, 17}, {0, 5}}},
        {"Print PRINT print", 17, 0, "PRINT", Action::Previous, {{12, 17}, {6, 11}, {0, 5}, {12, 17}}},
        // Not whole words only: an occurrence inside a word counts.
        {"reprint print", 0, 0, "print", Action::Next, {{2, 7}, {8, 13}}},
        {"aaa", 0, 2, "aa", Action::Next, {{0, 2}}},
        {"aaa", 1, 2, "aa", Action::Previous, {{1, 3}}},
        {"cat dog cat", 11, 0, "cat", Action::Next, {{0, 3}}},
        {"cat dog cat", 0, 0, "cat", Action::Previous, {{8, 11}}},
        {"\xC3\xA9t\xC3\xA9", 0, 0, "\xC3\xA9", Action::Next, {{0, 1}, {2, 3}}},
        {"line one\rline two", 0, 0, "LINE", Action::Next, {{0, 4}, {9, 13}}},
    };
    // The state is set once per case, so each press starts from the selection that the one before
    // left.
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.text);
        setUp(QString::fromUtf8(c.text), c.start, c.length, QString::fromUtf8(c.find));
        for (const auto& expected : c.selections) {
            act(c.action);
            EXPECT_EQ(selection(), expected);
        }
        EXPECT_EQ(target->Text(), QString::fromUtf8(c.text));
        // Wrapping round is silent; the beep is kept for a search that finds nothing.
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 0);
    }
}

struct ReplaceCase {
    const char* text;
    int start;
    int length;
    const char* find;
    const char* replace;
    Action action;
    const char* expected;
};

TEST_F(FindReplaceTest, ReplaceAndReplaceAll)
{
    // Replace changes a selected match in place. Without one it first searches on from the cursor
    // and replaces what it finds in the same press: from 7 in "cat cat" it wraps and changes the
    // first word. Replace All covers the whole text wherever the cursor is, so "x1x2x" from 3
    // still gives "12". A match that a replacement forms with the text before it counts as well:
    // "aab" becomes "ab" and then "b".
    const ReplaceCase cases[] = {
        {"cat cat", 4, 3, "cat", "dog", Action::Replace, "cat dog"},
        {"cat cat", 7, 0, "cat", "dog", Action::Replace, "dog cat"},
        {"cat cat", 2, 0, "CAT", "dog", Action::Replace, "cat dog"},
        {"\xC3\xA9t\xC3\xA9", 0, 0, "\xC3\xA9", "e", Action::Replace, "et\xC3\xA9"},
        {"aab", 0, 0, "ab", "b", Action::ReplaceAll, "b"},
        {"x1x2x", 3, 0, "x", "", Action::ReplaceAll, "12"},
        {"Cat cAt", 0, 0, "cat", "dog", Action::ReplaceAll, "dog dog"},
        // The replacement holds the search text: Replace All still ends.
        {"a-a-a", 0, 0, "a", "A", Action::ReplaceAll, "A-A-A"},
        {"a-a", 0, 0, "a", "aa", Action::ReplaceAll, "aa-aa"},
        {"print x", 0, 0, "print", "REPRINT", Action::ReplaceAll, "REPRINT x"},
        {"aaaa", 0, 0, "aa", "aab", Action::ReplaceAll, "aabaab"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.text);
        setUp(QString::fromUtf8(c.text), c.start, c.length, QString::fromUtf8(c.find), QString::fromUtf8(c.replace));
        act(c.action);
        EXPECT_EQ(target->Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 0);
    }
}

TEST_F(FindReplaceTest, NoOccurrenceBeepsAndChangesNothing)
{
    for (const Action action : {Action::Next, Action::Previous, Action::Replace, Action::ReplaceAll}) {
        // The empty text is tried too, although its buttons are disabled, because act calls the
        // actions without going through them.
        for (const char* find : {"zebra", ""}) {
            // Sets the beeps back to zero, so each case counts its own.
            ScriptedDialogs::instance().reset();
            setUp(QStringLiteral("cat cat"), 1, 2, QString::fromUtf8(find), QStringLiteral("dog"));
            act(action);
            EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
            EXPECT_EQ(target->Text(), QStringLiteral("cat cat"));
            // Start 1 and length 2 read back as 1 to 3: a failed search leaves the selection
            // alone.
            EXPECT_EQ(selection(), std::make_pair(1, 3));
        }
    }
}

TEST_F(FindReplaceTest, AReadOnlyTargetIsSearchedButNeverEdited)
{
    target->setReadOnly(true);
    // Makes the window look at its target again; it is called after each change of the read-only
    // state before the controls are checked.
    window->stuff();
    EXPECT_FALSE(window->reptxt->isEnabled());
    EXPECT_FALSE(window->rpl->isEnabled());
    EXPECT_FALSE(window->rplall->isEnabled());
    EXPECT_EQ(window->StaticText2->palette().color(QPalette::WindowText), QColor(120, 120, 120));
    for (const Action action : {Action::Replace, Action::ReplaceAll}) {
        ScriptedDialogs::instance().reset();
        setUp(QStringLiteral("cat cat"), 0, 0, QStringLiteral("cat"), QStringLiteral("dog"));
        act(action);
        EXPECT_EQ(target->Text(), QStringLiteral("cat cat"));
        // The replace actions refuse by themselves, with one beep, even when called past their
        // disabled buttons.
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
    }
    // Searching still works; the cursor is at 0 from the last setUp, so the first "cat" is
    // selected.
    act(Action::Next);
    EXPECT_EQ(selection(), std::make_pair(0, 3));

    target->setReadOnly(false);
    window->stuff();
    EXPECT_TRUE(window->reptxt->isEnabled());
    EXPECT_TRUE(window->rplall->isEnabled());
}

TEST_F(FindReplaceTest, AnEmptySearchTextDisablesTheButtons)
{
    QList<QPushButton*> buttons{window->PushButton1, window->PushButton2, window->rpl, window->rplall};
    // Text goes in first, so that clearing it is a real change from enabled to disabled.
    window->findtxt->setText(QStringLiteral("x"));
    for (QPushButton* button : buttons)
        EXPECT_TRUE(button->isEnabled());
    window->findtxt->clear();
    for (QPushButton* button : buttons)
        EXPECT_FALSE(button->isEnabled());
}

TEST_F(FindReplaceTest, ClosingAndOpeningAgainBringsBackBothTexts)
{
    window->findtxt->setText(QStringLiteral("cat"));
    window->reptxt->setText(QStringLiteral("dog"));
    window->close();
    // The window is destroyed some time after close returns, and window points to nothing valid
    // until it is opened again below.
    ASSERT_TRUE(eventually([] { return !existingWindow<FindReplace>(); }));
    EXPECT_EQ(FindReplace::lastfind, QStringLiteral("cat"));
    EXPECT_EQ(FindReplace::lastreplace, QStringLiteral("dog"));

    window = FindReplace::ShowFindReplace(slot);
    EXPECT_EQ(window->reptxt->text(), QStringLiteral("dog"));
    // The replacement text is there at once, but the search text may arrive later, so this one is
    // waited for.
    ASSERT_TRUE(eventually([this] { return window->findtxt->text() == QStringLiteral("cat"); }));
    EXPECT_TRUE(window->PushButton1->isEnabled());
}

TEST_F(FindReplaceTest, ATargetThatIsGoneOnlyBeeps)
{
    window->findtxt->setText(QStringLiteral("cat"));
    delete holder;
    // Keeps the destructor from deleting the holder a second time. The target went with it and
    // must not be used from here on.
    holder = nullptr;
    EXPECT_EQ(SelectAllArea::findFocus(), nullptr);
    for (const Action action : {Action::Next, Action::Previous, Action::Replace, Action::ReplaceAll})
        act(action);
    // One beep for each of the four actions.
    EXPECT_EQ(ScriptedDialogs::instance().beeps(), 4);
}

} // namespace
