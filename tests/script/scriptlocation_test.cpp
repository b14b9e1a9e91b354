/*
 * Checks ScriptLocation, which names the place a script belongs to, such as a card event, button,
 * method or menu item. A parameterised table builds locations through the static factory functions
 * and compares their display text and paint flag. A separate test reads the structured fields
 * back, since the text alone can be ambiguous.
 */
#include "script/text/scriptlocation.h"

#include <gtest/gtest.h>

namespace {

struct LocationCase {
    ScriptLocation location;
    const char* text;
    bool paint;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its expected text
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const LocationCase& c)
{
    return out << c.text;
}

class LocationTable : public ::testing::TestWithParam<LocationCase>
{
};

// The paint flag depends on the scope as well as the event number: 20 is the paint event among
// global events, 16 on a card. The name "Jump " keeps its trailing space, which gives two spaces
// in the result.
const LocationCase LocationCases[] = {
    {ScriptLocation::GlobalEvent(0), "Global Open Game Event", false},
    {ScriptLocation::GlobalEvent(14), "Global New Game Menu Event", false},
    {ScriptLocation::GlobalEvent(20), "Global Paint Event", true},
    {ScriptLocation::Method(3, "Jump "), "Jump  Method", false},
    {ScriptLocation::Method(3, "Jump", ScriptLocation::Kind::MethodName), "Jump Method Name", false},
    {ScriptLocation::Method(3, "Jump", ScriptLocation::Kind::MethodParameters), "Jump Method Parameters", false},
    {ScriptLocation::GameMenuItem(0, QStringLiteral("Save, quickly")), "Save, quickly Menu Item", false},
    {ScriptLocation::CardEvent(12, 0), "Card 12, Open Card Event", false},
    {ScriptLocation::CardEvent(12, 14), "Card 12, Input Event", false},
    {ScriptLocation::CardEvent(2, 16), "Card 2, Paint Event", true},
    {ScriptLocation::CardButton(2, 8), "Card 2, Button 8", false},
    {ScriptLocation::CardClickArea(3, 255), "Card 3, Click-Area 255", false},
};

} // namespace

TEST_P(LocationTable, TextAndKind)
{
    EXPECT_EQ(GetParam().location.text(), GetParam().text);
    EXPECT_EQ(GetParam().location.isPaintEvent(), GetParam().paint);
}

INSTANTIATE_TEST_SUITE_P(Locations, LocationTable, ::testing::ValuesIn(LocationCases));

TEST(ScriptLocationTest, StructuredValuesLeadToTheScriptWhateverItsText)
{
    // The name holds a comma and the word Method on purpose: kind, index and name must come from
    // the stored values, not from parsing the text.
    const ScriptLocation item = ScriptLocation::GameMenuItem(4, QStringLiteral("Open, Method 2"));
    EXPECT_EQ(item.kind(), ScriptLocation::Kind::GameMenuItem);
    EXPECT_EQ(item.index(), 4);
    EXPECT_EQ(item.name(), "Open, Method 2");
    const ScriptLocation area = ScriptLocation::CardClickArea(7, 2);
    EXPECT_EQ(area.card(), 7);
    EXPECT_EQ(area.object(), 2);
    // A click area has no event number, and -1 marks that.
    EXPECT_EQ(area.event(), -1);
    // Both have the same name, so only the method index tells them apart.
    EXPECT_NE(ScriptLocation::Method(1, "Card"), ScriptLocation::Method(2, "Card"));
}
