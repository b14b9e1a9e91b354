/*
 * Checks the translation between event names, event numbers and list positions. Cards and the game
 * share the numbers 0 to 13 and part from 14 on, where a card has Input and the game has New Game
 * Menu, so the global flag decides what a number means. List positions follow an order of their
 * own.
 */
#include "script/text/eventvocabulary.h"

#include <gtest/gtest.h>

TEST(EventVocabularyTest, NameToNumAcceptsBothColumns)
{
    // A name that belongs only to the other side is still accepted with its number there: "Open
    // Game" gives 0 for a card. Names on both sides take the flag's number, so Paint is 16 or 20.
    // Case is ignored but spaces are not, and an unknown name gives -1.
    const struct { const char* name; bool global; int32_t number; } cases[] = {
        {"Open Card", false, 0}, {"Open Game", false, 0}, {"Open Card", true, 0},
        {"Close Game", true, 1}, {"Close Card", true, 1}, {"Key Down", false, 2},
        {"Socket Error", true, 13}, {"Input", true, 14}, {"New Game Menu", false, 14},
        {"Open Game Menu", false, 15}, {"Save Game Menu", true, 16}, {"Quit Game Menu", false, 17},
        {"Game Help Menu", true, 18},
        {"Mouse Drag", false, 15}, {"Mouse Drag", true, 19},
        {"Paint", false, 16}, {"Paint", true, 20},
        {"mouse down", false, 6}, {"MOUSE DOWN", true, 6},
        {" Mouse Down", false, -1}, {"Mouse Down ", true, -1}, {"", false, -1}, {"Mouse", true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventVocabulary::EventNameToNum(c.name, c.global), c.number) << c.name << " " << c.global;
}

TEST(EventVocabularyTest, NumToName)
{
    // For a card, numbers past its own last event fall back to the game's names, so both 15 and 19
    // give "Mouse Drag". Numbers outside both ranges give an empty name.
    const struct { int32_t number; bool global; const char* name; } cases[] = {
        {0, false, "Open Card"}, {0, true, "Open Game"}, {1, false, "Close Card"},
        {1, true, "Close Game"}, {2, true, "Key Down"}, {13, false, "Socket Error"},
        {14, false, "Input"}, {14, true, "New Game Menu"}, {15, false, "Mouse Drag"},
        {15, true, "Open Game Menu"}, {16, false, "Paint"}, {16, true, "Save Game Menu"},
        {17, false, "Quit Game Menu"}, {18, false, "Game Help Menu"}, {19, false, "Mouse Drag"},
        {20, true, "Paint"}, {21, true, ""}, {-1, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventVocabulary::EventNumToName(c.number, c.global), QByteArray(c.name)) << c.number;
}

TEST(EventVocabularyTest, NamesAndNumbersRoundTrip)
{
    // The loops stay inside each side's own count, because the fallback names do not lead back:
    // card number 19 gives "Mouse Drag", which is 15.
    for (int32_t n = 0; n < EventVocabulary::CardEventCount; ++n)
        EXPECT_EQ(EventVocabulary::EventNameToNum(EventVocabulary::EventNumToName(n, false), false), n);
    for (int32_t n = 0; n < EventVocabulary::GlobalEventCount; ++n)
        EXPECT_EQ(EventVocabulary::EventNameToNum(EventVocabulary::EventNumToName(n, true), true), n);
}

TEST(EventVocabularyTest, ListPositions)
{
    // Mouse Drag stands at position 4 in both lists despite its numbers 15 and 19, which moves the
    // events after it down by one, such as Socket Error from 13 to 14. Paint, after the gap, keeps
    // 16 and 20. There is no fallback to the other side here: a name missing from a list gives -1.
    const struct { const char* name; int32_t card; int32_t global; } cases[] = {
        {"Open Card", 0, -1}, {"Open Game", -1, 0}, {"Key Down", 2, 2}, {"Mouse Move", 3, 3},
        {"Mouse Drag", 4, 4}, {"Mouse Enter", 5, 5}, {"Socket Error", 14, 14},
        {"Input", 15, -1}, {"New Game Menu", -1, 15}, {"Paint", 16, 20},
        {"Game Help Menu", -1, 19}, {"paint", 16, 20}, {"", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventVocabulary::EventNameToListboxPos(c.name), c.card) << c.name;
        EXPECT_EQ(EventVocabulary::EventNameToGlobalListboxPos(c.name), c.global) << c.name;
    }
}
