#include "framework/controls/numberfield.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct KeyCase {
    const char* name;
    const char* text;
    int selStart;
    int selLength;
    bool integersOnly;
    bool plusMinusAllowed;
    QString key;
    bool refused;
    bool blocksRepair;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class NumberFieldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberFieldKeys, AreJudgedByTheFilter)
{
    const KeyCase& c = GetParam();
    NumberField field;
    field.setText(QString::fromLatin1(c.text));
    field.setSelection(c.selStart, c.selLength);
    if (c.selLength == 0)
        field.setCursorPosition(c.selStart);
    field.IntegersOnly = c.integersOnly;
    field.PlusMinusAllowed = c.plusMinusAllowed;
    int ownerAsked = 0;
    field.onKeyDown = [&](const QString& key) {
        ++ownerAsked;
        EXPECT_EQ(key, c.key);
        return false;
    };
    EXPECT_EQ(field.Event_KeyDown(c.key), c.refused);
    EXPECT_EQ(field.blocktextchange, c.blocksRepair);
    const bool tab = c.key == QString(QChar(9));
    EXPECT_EQ(ownerAsked, c.refused || tab ? 0 : 1);
}

const QString digit = QStringLiteral("5");
INSTANTIATE_TEST_SUITE_P(
    NumberField, NumberFieldKeys,
    ::testing::Values(
        KeyCase{"Digit", "", 0, 0, false, true, digit, false, true},
        KeyCase{"Letter", "", 0, 0, false, true, QStringLiteral("a"), true, false},
        KeyCase{"Space", "1", 1, 0, false, true, QStringLiteral(" "), false, false},
        KeyCase{"Arrow", "1", 1, 0, false, true, QString(QChar(28)), false, false},
        KeyCase{"Backspace", "1", 1, 0, false, true, QString(QChar(8)), false, true},
        KeyCase{"Return", "1", 1, 0, false, true, QString(QChar(13)), false, true},
        KeyCase{"Tab", "1", 1, 0, false, true, QString(QChar(9)), false, false},
        KeyCase{"FirstPoint", "1", 1, 0, false, true, QStringLiteral("."), false, true},
        KeyCase{"SecondPoint", "1.5", 3, 0, false, true, QStringLiteral("."), true, false},
        KeyCase{"PointOverSelectedPoint", "1.5", 0, 3, false, true, QStringLiteral("."), true, false},
        KeyCase{"PointIntegersOnly", "1", 1, 0, true, true, QStringLiteral("."), true, false},
        KeyCase{"MinusAtStart", "", 0, 0, false, true, QStringLiteral("-"), false, true},
        KeyCase{"MinusAtStartBeforeText", "12", 0, 0, false, true, QStringLiteral("-"), false, true},
        KeyCase{"MinusLater", "5", 1, 0, false, true, QStringLiteral("-"), true, false},
        KeyCase{"PlusNotAllowed", "", 0, 0, false, false, QStringLiteral("+"), true, false},
        KeyCase{"NonAscii", "", 0, 0, false, true, QStringLiteral("\u00e9"), true, false},
        KeyCase{"NoCharacter", "", 0, 0, false, true, QString(), true, false}));

TEST(NumberField, OwnerCanRefuseAPassedKey)
{
    NumberField field;
    field.onKeyDown = [](const QString&) { return true; };
    EXPECT_TRUE(field.Event_KeyDown(digit));
}

TEST(NumberField, OutsideNumberModeEveryKeyGoesToTheOwnerAndNothingIsRepaired)
{
    NumberField field;
    field.NumberMode = false;
    EXPECT_FALSE(field.Event_KeyDown(QStringLiteral("a")));
    field.onKeyDown = [](const QString&) { return true; };
    EXPECT_TRUE(field.Event_KeyDown(digit));
    field.setText(QStringLiteral("ab-1.2.3"));
    EXPECT_EQ(field.text(), QStringLiteral("ab-1.2.3"));
}

TEST(NumberField, TypedKeysAreFiltered)
{
    NumberField field;
    QTest::keyClicks(&field, QStringLiteral("-12a.3.-x"));
    EXPECT_EQ(field.text(), QStringLiteral("-12.3"));
}

struct RepairCase {
    const char* name;
    const char* pasted;
    bool integersOnly;
    bool plusMinusAllowed;
    const char* kept;
};

void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

class NumberFieldRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(NumberFieldRepair, DropsWhatTheFieldMayNotHold)
{
    const RepairCase& c = GetParam();
    NumberField field;
    field.IntegersOnly = c.integersOnly;
    field.PlusMinusAllowed = c.plusMinusAllowed;
    field.insert(QString::fromUtf8(c.pasted));
    EXPECT_EQ(field.text(), QString::fromUtf8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    NumberField, NumberFieldRepair,
    ::testing::Values(RepairCase{"SecondPoints", "-1.2.3", false, true, "-1.23"},
                      RepairCase{"InnerSign", "1-2", false, true, "12"},
                      RepairCase{"Letters", "a1b2c", false, true, "12"},
                      RepairCase{"Tab", "1\t2", false, true, "12"},
                      RepairCase{"Space", "1 2", false, true, "1 2"},
                      RepairCase{"LeadingPlus", "+5", false, true, "+5"},
                      RepairCase{"SignNotAllowed", "-5", false, false, "5"},
                      RepairCase{"IntegersOnly", "1.5", true, true, "15"},
                      RepairCase{"NonAscii", "1\u00e92\u20ac", false, true, "12"}));

TEST(NumberField, RepairKeepsTheCaretAfterTheKeptCharacters)
{
    NumberField field;
    field.setText(QStringLiteral("12"));
    field.setCursorPosition(1);
    field.insert(QStringLiteral("a3"));
    EXPECT_EQ(field.text(), QStringLiteral("132"));
    EXPECT_EQ(field.cursorPosition(), 2);
}

TEST(NumberField, OwnerSeesTheTextBeforeAndAfterTheRepair)
{
    NumberField field;
    QStringList seen;
    QObject::connect(&field, &NumberField::TextChange, [&] { seen << field.text(); });
    field.setText(QStringLiteral("a1"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("a1"), QStringLiteral("1")}));
    seen.clear();
    field.setText(QStringLiteral("2"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("2")}));
}

// Keys that the filter passes without changing the text must not let the
// next paste through unrepaired.
struct SilentKeyCase {
    const char* name;
    Qt::Key key;
    int caret;
};

void PrintTo(const SilentKeyCase& c, std::ostream* out) { *out << c.name; }

class NumberFieldSilentKeys : public ::testing::TestWithParam<SilentKeyCase> {};

TEST_P(NumberFieldSilentKeys, LeaveThePasteRepairOn)
{
    NumberField field;
    field.setText(QStringLiteral("12"));
    field.setCursorPosition(GetParam().caret);
    QTest::keyClick(&field, GetParam().key);
    EXPECT_FALSE(field.blocktextchange);
    field.setCursorPosition(int(field.text().size()));
    field.insert(QStringLiteral("x3"));
    EXPECT_EQ(field.text(), QStringLiteral("123"));
}

INSTANTIATE_TEST_SUITE_P(NumberField, NumberFieldSilentKeys,
                         ::testing::Values(SilentKeyCase{"Return", Qt::Key_Return, 2},
                                           SilentKeyCase{"Enter", Qt::Key_Enter, 2},
                                           SilentKeyCase{"BackspaceAtStart", Qt::Key_Backspace, 0},
                                           SilentKeyCase{"DeleteAtEnd", Qt::Key_Delete, 2}));

TEST(NumberField, AKeyTheOwnerRefusesLeavesThePasteRepairOn)
{
    NumberField field;
    field.onKeyDown = [](const QString&) { return true; };
    QTest::keyClick(&field, Qt::Key_5);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_FALSE(field.blocktextchange);
    field.insert(QStringLiteral("a7"));
    EXPECT_EQ(field.text(), QStringLiteral("7"));
}
}
