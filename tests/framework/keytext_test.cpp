/*
 * Checks how key presses and committed input method text become the bytes of a key. Expected
 * values are UTF-8, so one character may take several bytes.
 */
#include "framework/core/keytext.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    Qt::Key key;
    const char* typed;
    QByteArray expected;
};

class KeyTextTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTextTest, KeysThatTypeNothingGiveTheirControlCharacter)
{
    const QKeyEvent event(QEvent::KeyPress, GetParam().key, Qt::NoModifier, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(KeyText::fromEvent(event), GetParam().expected);
}

// Return and Enter both type "\r", yet Enter must give "\x03", so the key code counts as well as
// the text. Backtab types nothing and still gives a tab, while Shift alone gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTextTest,
    ::testing::Values(KeyCase{Qt::Key_A, "a", "a"}, KeyCase{Qt::Key_A, "A", "A"},
                      KeyCase{Qt::Key_unknown, "\xC3\xA9", "\xC3\xA9"}, KeyCase{Qt::Key_Left, "", "\x1C"},
                      KeyCase{Qt::Key_Right, "", "\x1D"}, KeyCase{Qt::Key_Up, "", "\x1E"},
                      KeyCase{Qt::Key_Down, "", "\x1F"}, KeyCase{Qt::Key_Return, "\r", "\r"},
                      KeyCase{Qt::Key_Enter, "\r", "\x03"}, KeyCase{Qt::Key_Backspace, "\b", "\b"},
                      KeyCase{Qt::Key_Tab, "\t", "\t"}, KeyCase{Qt::Key_Backtab, "", "\t"},
                      KeyCase{Qt::Key_Escape, "\x1B", "\x1B"}, KeyCase{Qt::Key_Delete, "\x7F", "\x7F"},
                      KeyCase{Qt::Key_Shift, "", ""}));

// A letter composed with a dead key, or an input method's longer text: one key
// per character, a character beyond 16 bits whole.
TEST(KeyTextCommit, EachCommittedCharacterIsAKey)
{
    EXPECT_EQ(KeyText::fromCommit(QStringLiteral("\u00E9")), QList<QByteArray>{"\xC3\xA9"});
    // The second character takes two 16-bit units in a QString. Splitting by unit would give three
    // keys instead of two, so the pair must stay together as four bytes.
    EXPECT_EQ(KeyText::fromCommit(QString::fromUtf8("\xC3\xA2\xF0\x9F\x8E\xB2")),
              (QList<QByteArray>{"\xC3\xA2", "\xF0\x9F\x8E\xB2"}));
    EXPECT_TRUE(KeyText::fromCommit(QString()).isEmpty());
}

} // namespace
