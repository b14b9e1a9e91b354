#include "editor/editorfixture.h"

#include "model/rtf/rtfreader.h"
#include "support/eventually.h"
#include "support/xinput.h"

#include <QTextCursor>

namespace {
using CardTextKeysTest = EditorTest;
}

// With no game running the author presses Ctrl+Alt+. (the request that ends
// a run) in the card text: it types nothing, and the card keeps only what was
// typed around it.
TEST_F(CardTextKeysTest, TheCancelChordIsNeverTypedIntoTheCardText)
{
    MainWin* window = open(cardProject(1));
    ASSERT_TRUE(exposed(window));
    ASSERT_TRUE(XInput::focus(QString::number(window->winId())));
    QTextEdit* area = window->textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    ASSERT_TRUE(eventually([&] { return area->hasFocus(); }));

    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("ctrl+alt+period"), QStringLiteral("ctrl+alt+period"),
                                 QStringLiteral("space"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return text(*window).endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(text(*window), QStringLiteral("Card 1 x"));
    window->SaveTextData();
    EXPECT_EQ(RtfReader::read(window->cardDocument().project()->Cards[1]->RTFText).plainText(),
              QStringLiteral("Card 1 x"));
}
