/*
 * Checks that the inspector's three script buttons lead to the right row of the right card's
 * script window. The buttons go through the fixture's script shower, which makes a window for a
 * card that has none and then selects the row. The test runs once with a named list and once with
 * an unnamed one.
 */
#include "inspectorfixture.h"

namespace {
using InspectorScriptWindowTest = InspectorTest;
}

TEST_F(InspectorScriptWindowTest, EachEditButtonOpensTheCardsScriptWindowAtItsRow)
{
    openInspected();
    for (bool named : {true, false}) {
        namedList = named;
        // Card 2's window is open too; only card 1's is used.
        auto* other = new ScriptEditor(2, named);
        other->fill(*window->cardDocument().project()->Cards[2]);
        other->show();
        const struct {
            const char* what;
            std::function<void()> push;
            QString row;
        } cases[] = {
            {"button",
                [this] {
                    window->EditButton(3);
                    inspector()->BTNScriptEdit->click();
                },
                QStringLiteral("   Button #3")},
            {"click area",
                [this] {
                    window->EditClickArea(card1()->ClickAreas[2]);
                    inspector()->CAScriptEdit->click();
                },
                QStringLiteral("   Click-Area #2")},
            {"card",
                [this] {
                    window->CurrentCardSetup();
                    inspector()->CARDScriptEdit->click();
                },
                QStringLiteral("   Open Card")},
        };
        for (const auto& c : cases) {
            c.push();
            ASSERT_TRUE(scripts()) << c.what;
            ASSERT_TRUE(scripts()->ListBox1->currentItem()) << c.what << named;
            EXPECT_EQ(scripts()->ListBox1->currentItem()->text(), c.row) << c.what << named;
            EXPECT_EQ(scripts()->focusWidget(), scripts()->ScriptField) << c.what;
        }
        // Card 2's list never had a row chosen, so a current row here would mean that a script was
        // shown in the wrong window.
        EXPECT_EQ(other->ListBox1->currentItem(), nullptr);
        EXPECT_FALSE(window->GetAltered());
        scripts()->close();
        other->close();
        // The closed windows must be gone before the next pass, or card 1's old window with the
        // named list would be reused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // One window per pass: the three pushes share it, and card 2's window is made by hand and not
    // counted.
    EXPECT_EQ(opened, 2);
}
