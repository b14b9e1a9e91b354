/*
 * Checks the three forms of DialogTools::Prompt: text with a title, text without one, and a choice
 * from a list. Each test scripts a reply or leaves the prompt to be confirmed as it stands, calls
 * Prompt, and then compares the returned flag and the output argument. The parameterized tests
 * also read the recorded prompt, so what was handed to the dialog and what came back from it are
 * checked apart.
 */
#include "framework/dialogs/dialogtools.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

// One reply to a text prompt, with the flag and the answer it must give.
struct TextCase {
    const char* name;
    bool shortForm;
    std::optional<QString> typed; // nothing presses Cancel
    int maximumLength;
    bool numbersOnly;
    bool result;
    // The content of the output argument after the call, whether or not the prompt was confirmed.
    const char* answer;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextPrompts : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPrompts, GiveTheAnswerOfTheirForm)
{
    const TextCase& c = GetParam();
    dialogs().answerText(c.typed);
    // A known earlier value separates an answer left alone, "before", from one that was emptied.
    QString answer = QStringLiteral("before");
    const bool result = c.shortForm
        ? DialogTools::Prompt(QStringLiteral("Name?"), QStringLiteral("default"), c.maximumLength, answer,
                              c.numbersOnly, nullptr)
        : DialogTools::Prompt(QStringLiteral("Name?"), QStringLiteral("default"), QStringLiteral("Title"),
                              c.maximumLength, answer, c.numbersOnly, nullptr);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(answer, QString::fromLatin1(c.answer));

    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& shown = dialogs().shown().front();
    EXPECT_EQ(shown.kind, ScriptedDialogs::Shown::Kind::TextPrompt);
    EXPECT_EQ(shown.textPrompt.message, QStringLiteral("Name?"));
    EXPECT_EQ(shown.textPrompt.defaultValue, QStringLiteral("default"));
    // The short form has no title parameter and must show "Question" instead.
    EXPECT_EQ(shown.textPrompt.title, c.shortForm ? QStringLiteral("Question") : QStringLiteral("Title"));
    EXPECT_EQ(shown.textPrompt.maximumLength, c.maximumLength);
    EXPECT_EQ(shown.textPrompt.numbersOnly, c.numbersOnly);
    EXPECT_EQ(dialogs().beeps(), 0);
}

// Cancel differs by form: the titled one keeps the caller's answer, the short one empties it. A
// maximum length of 0 sets no limit, while 4 cuts "65535" to "6553" and 5 leaves it whole. With
// numbersOnly "1a2" loses its letter and becomes "12".
INSTANTIATE_TEST_SUITE_P(
    DialogTools, TextPrompts,
    ::testing::Values(
        TextCase{"TitledOk", false, QStringLiteral("Fred"), 0, false, true, "Fred"},
        TextCase{"TitledCancelKeepsAnswer", false, std::nullopt, 0, false, false, "before"},
        TextCase{"ShortOk", true, QStringLiteral("Fred"), 0, false, true, "Fred"},
        TextCase{"ShortCancelEmptiesAnswer", true, std::nullopt, 0, false, false, ""},
        TextCase{"LimitCutsTheAnswer", false, QStringLiteral("65535"), 4, true, true, "6553"},
        TextCase{"FiveCharactersReachCard65535", false, QStringLiteral("65535"), 5, true, true, "65535"},
        TextCase{"NumbersOnlyDropsLetters", false, QStringLiteral("1a2"), 0, true, true, "12"},
        TextCase{"AnyTextWithoutNumbersOnly", false, QStringLiteral("1a2"), 0, false, true, "1a2"}));

// Nothing is scripted, so the prompt is confirmed as it opened and returns its default, which fits
// the limit of 3.
TEST(DialogToolsPrompt, OkWithTheDefaultUntouchedGivesTheDefault)
{
    QString answer;
    EXPECT_TRUE(DialogTools::Prompt(QStringLiteral("Size?"), QStringLiteral("12"), QStringLiteral("Other Font Size"),
                                    3, answer, true, nullptr));
    EXPECT_EQ(answer, QStringLiteral("12"));
}

// One reply to a choice prompt. Rows count from 1, so the three colours are rows 1 to 3.
struct ChoiceCase {
    const char* name;
    int initialChoice;
    std::optional<int> chosen; // nothing presses Cancel; -1 keeps the initial row
    bool result;
    int choice;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ChoicePrompts : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoicePrompts, GiveTheChosenRow)
{
    const ChoiceCase& c = GetParam();
    // An empty optional also differs from -1, so Cancel is scripted here; for -1 nothing is queued
    // and the initial row stands.
    if (c.chosen != -1)
        dialogs().answerChoice(c.chosen);
    const QStringList choices{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
    // No row has the number 99, so finding it afterwards proves that Cancel left the argument
    // alone.
    int choice = 99;
    EXPECT_EQ(DialogTools::Prompt(QStringLiteral("Colour?"), QStringLiteral("Question"), choices, choice,
                                  c.initialChoice, nullptr),
              c.result);
    EXPECT_EQ(choice, c.choice);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& shown = dialogs().shown().front();
    EXPECT_EQ(shown.kind, ScriptedDialogs::Shown::Kind::ChoicePrompt);
    EXPECT_EQ(shown.choicePrompt.title, QStringLiteral("Question"));
    EXPECT_EQ(shown.choicePrompt.choices, choices);
    // The initial row reaches the dialog as given: for the case with 0 the record holds 0,
    // although the resulting choice is 1.
    EXPECT_EQ(shown.choicePrompt.initialChoice, c.initialChoice);
}

INSTANTIATE_TEST_SUITE_P(DialogTools, ChoicePrompts,
                         ::testing::Values(ChoiceCase{"InitialKept", 2, -1, true, 2},
                                           ChoiceCase{"InitialBelowOneIsTheFirst", 0, -1, true, 1},
                                           ChoiceCase{"ThirdChosen", 2, 3, true, 3},
                                           ChoiceCase{"CancelKeepsChoice", 2, std::nullopt, false, 99}));
}
