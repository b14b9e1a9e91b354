/*
 * The first tests set up a Prompter as a text form or a choice form and inspect its controls by
 * object name, without waiting for an answer. The last two call askText and askChoice, which
 * return when the prompt has been answered, so a timer started beforehand has to answer it from
 * inside that wait. An accepted prompt gives the typed text or the chosen row, and a cancelled one
 * gives no value.
 */
#include "framework/dialogs/prompter.h"

#include "framework/controls/numberfield.h"
#include "freshquitstate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Both the object name and the class T must match, or findChild gives null. That is recorded as a
// failure under the name looked for, and the null is still returned to the caller.
template <class T>
T* control(Prompter& prompt, const char* name)
{
    T* found = prompt.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Both forms share one window: the text form shows the field and hides the popup, and the choice
// form does the reverse.
TEST(Prompter, TextFormSelectsTheWholeDefault)
{
    Prompter prompt;
    prompt.setupText(QStringLiteral("Go to the following card:"), QStringLiteral("123"),
                     QStringLiteral("Go To Card"), 5, true);
    auto* field = control<NumberField>(prompt, "EditField1");
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Go To Card"));
    EXPECT_EQ(control<QLabel>(prompt, "Prompt")->text(), QStringLiteral("Go to the following card:"));
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("123"));
    EXPECT_EQ(field->maxLength(), 5);
    EXPECT_TRUE(field->NumberMode);
    EXPECT_FALSE(field->isHidden());
    EXPECT_TRUE(control<QComboBox>(prompt, "PopupMenu1")->isHidden());
    EXPECT_EQ(control<QPushButton>(prompt, "PushButton1")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QPushButton>(prompt, "PushButton2")->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(control<QLabel>(prompt, "Canvas1")->pixmap().isNull());

    // With all of "123" selected, the first key replaces it. Had the caret merely stood at the
    // end, the answer would be "1237".
    QTest::keyClicks(field, QStringLiteral("7"));
    EXPECT_EQ(prompt.answerText(), QStringLiteral("7"));
}

// A limit of 4 stops "ab12c" at "ab12". In the second prompt the limit 0 means no limit, so what
// shortens the same keys to "12" is number mode dropping the letters.
TEST(Prompter, LimitAndNumberModeApplyToTyping)
{
    Prompter limited;
    limited.setupText(QStringLiteral("?"), QString(), QStringLiteral("T"), 4, false);
    QTest::keyClicks(control<NumberField>(limited, "EditField1"), QStringLiteral("ab12c"));
    EXPECT_EQ(limited.answerText(), QStringLiteral("ab12"));

    Prompter numbers;
    numbers.setupText(QStringLiteral("?"), QString(), QStringLiteral("T"), 0, true);
    QTest::keyClicks(control<NumberField>(numbers, "EditField1"), QStringLiteral("ab12c"));
    EXPECT_EQ(numbers.answerText(), QStringLiteral("12"));
}

// Rows count from 1, both in the row asked for and in the one answered.
struct ChoiceCase {
    int initial;
    int selected;
};

class PrompterChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrompterChoice, OpensOnTheInitialRow)
{
    Prompter prompt;
    prompt.setupChoice(QStringLiteral("Which?"), QStringLiteral("Question"),
                       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, GetParam().initial);
    EXPECT_TRUE(control<NumberField>(prompt, "EditField1")->isHidden());
    EXPECT_FALSE(control<QComboBox>(prompt, "PopupMenu1")->isHidden());
    EXPECT_EQ(prompt.answerChoice(), GetParam().selected);
}

// The list has three rows. Row 2 is taken as given, 0 and -5 are raised to the first row, and 9 is
// lowered to the last.
INSTANTIATE_TEST_SUITE_P(Prompter, PrompterChoice,
                         ::testing::Values(ChoiceCase{2, 2}, ChoiceCase{0, 1}, ChoiceCase{-5, 1}, ChoiceCase{9, 3}));

TEST(Prompter, ButtonsAndKeysSetTheResultAndHideTheWindow)
{
    struct Case {
        const char* name;
        std::function<void(Prompter&)> press;
        bool didit;
    };
    const Case cases[] = {
        {"OK", [](Prompter& p) { control<QPushButton>(p, "PushButton1")->click(); }, true},
        {"Cancel", [](Prompter& p) { control<QPushButton>(p, "PushButton2")->click(); }, false},
        {"Return", [](Prompter& p) { QTest::keyClick(control<NumberField>(p, "EditField1"), Qt::Key_Return); }, true},
        {"Escape", [](Prompter& p) { QTest::keyClick(control<NumberField>(p, "EditField1"), Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        Prompter prompt;
        prompt.setupText(QStringLiteral("?"), QStringLiteral("1"), QStringLiteral("T"), 0, true);
        // The window must be shown first, since the check below that it is no longer visible would
        // otherwise hold without any key or click.
        prompt.show();
        c.press(prompt);
        EXPECT_EQ(prompt.didit, c.didit) << c.name;
        EXPECT_FALSE(prompt.isVisible()) << c.name;
    }
}

TEST(Prompter, AskTextWaitsForOkAndGivesTheField)
{
    clearPendingQuit();
    // The timer has to be set before askText, which blocks. Its zero delay lets it fire as soon as
    // the prompt's own event loop runs, when the prompt is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<Prompter*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        // The default "1" is selected as a whole, so the typed keys replace it and the answer is
        // "42", not "142".
        QTest::keyClicks(prompt->findChild<NumberField*>(QStringLiteral("EditField1")), QStringLiteral("42"));
        prompt->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    });
    EXPECT_EQ(Prompter::askText(QStringLiteral("?"), QStringLiteral("1"), QStringLiteral("T"), 0, true),
              std::optional<QString>(QStringLiteral("42")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Prompter, ClosingTheWindowCountsAsCancel)
{
    clearPendingQuit();
    QTimer::singleShot(0, [] {
        if (QWidget* prompt = QApplication::activeModalWidget())
            prompt->close();
    });
    // Row 1 was already selected when the window closed, yet no value comes back: closing does not
    // hand over the current row.
    EXPECT_EQ(Prompter::askChoice(QStringLiteral("?"), QStringLiteral("Question"), {QStringLiteral("a")}, 1),
              std::nullopt);
}
}
