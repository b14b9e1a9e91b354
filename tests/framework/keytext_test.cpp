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

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTextTest,
    ::testing::Values(KeyCase{Qt::Key_A, "a", "a"}, KeyCase{Qt::Key_A, "A", "A"},
                      KeyCase{Qt::Key_unknown, "\xC3\xA9", "\xC3\xA9"}, KeyCase{Qt::Key_Left, "", "\x1C"},
                      KeyCase{Qt::Key_Right, "", "\x1D"}, KeyCase{Qt::Key_Up, "", "\x1E"},
                      KeyCase{Qt::Key_Down, "", "\x1F"}, KeyCase{Qt::Key_Return, "\r", "\r"},
                      KeyCase{Qt::Key_Enter, "\r", "\x03"}, KeyCase{Qt::Key_Backspace, "\b", "\b"},
                      KeyCase{Qt::Key_Escape, "\x1B", "\x1B"}, KeyCase{Qt::Key_Delete, "\x7F", "\x7F"},
                      KeyCase{Qt::Key_Shift, "", ""}));

} // namespace
