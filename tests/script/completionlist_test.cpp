/*
 * Checks the sorted list of words that CompletionList offers: a fixed vocabulary, joined by the
 * project's methods that return nothing. GenerateAutoCompleteChoices builds the list and
 * AutocompleteChoices gives access to it.
 */
#include "script/text/completionlist.h"

#include <gtest/gtest.h>

namespace {

QVMethodPtr method(const char* name, uint8_t returnType)
{
    auto result = std::make_shared<QVMethod>();
    result->Name = name;
    result->ReturnType = returnType;
    return result;
}

} // namespace

TEST(CompletionListTest, FixedWordsAlone)
{
    CompletionList list;
    list.GenerateAutoCompleteChoices({});
    const QList<QByteArray>& choices = list.AutocompleteChoices();
    // The number covers the fixed words alone, so adding or removing one changes it here and in
    // the test below.
    ASSERT_EQ(choices.size(), 108);
    EXPECT_EQ(choices.first(), "ABOUTWINDOW");
    EXPECT_EQ(choices.last(), "YSCALESPRITE");
    const qsizetype elseAt = choices.indexOf("ELSE");
    // Entries of two words are sorted as whole texts, which puts the END forms between ELSE and
    // EXIT.
    EXPECT_EQ(choices.mid(elseAt, 6),
              (QList<QByteArray>{"ELSE", "END COMMENTS", "END IF", "END SELECT", "END TIMER", "EXIT"}));
    for (const char* word : {"LET", "IF", "REM", "ON TIMER", "SELECT CASE", "NEXT", "CASE"})
        EXPECT_TRUE(choices.contains(word)) << word;
    for (const char* word : {"NOOP", "LETN", "LETS"})
        EXPECT_FALSE(choices.contains(word)) << word;
}

TEST(CompletionListTest, MethodsWithoutResultJoinSorted)
{
    OneBasedList<QVMethodPtr> methods;
    methods.append(method("zapAll", QVMethod::ReturnNone));
    methods.append(method("Total", QVMethod::ReturnNumber));
    methods.append(method("Label$", QVMethod::ReturnString));
    methods.append(method("beep", QVMethod::ReturnNone));
    methods.append(method("", QVMethod::ReturnNone));

    CompletionList list;
    list.GenerateAutoCompleteChoices(methods);
    // The second call must replace the first result; otherwise the three methods would be in the
    // list twice.
    list.GenerateAutoCompleteChoices(methods);
    const QList<QByteArray>& choices = list.AutocompleteChoices();
    // Three of the five methods return nothing, the unnamed one included, so 108 + 3 = 111.
    ASSERT_EQ(choices.size(), 111);
    EXPECT_EQ(choices.first(), "");
    EXPECT_EQ(choices.last(), "zapAll");
    const qsizetype beep = choices.indexOf("BEEP");
    // Sorting ignores case, or "beep" would come after all the upper-case words. It is also kept
    // beside the fixed word BEEP and not merged with it.
    EXPECT_EQ(choices.at(beep + 1), "beep");
    EXPECT_FALSE(choices.contains("Total"));
    EXPECT_FALSE(choices.contains("Label$"));
}
