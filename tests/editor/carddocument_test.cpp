/*
 * Checks the document behind the card editor without a window: which card is current, when an
 * alteration counts, and how replacing a picture feeds undo and redraw. The tests work on a fresh
 * document holding a three-card project.
 */
#include "editor/document/carddocument.h"
#include "editor/document/editorsettings.h"
#include "editorfixture.h"
#include "model/project/projectdocument.h"

#include <QSignalSpy>

namespace {
class CardDocumentTest : public ::testing::Test {
protected:
    CardDocumentTest() { document.setProject(cardProject(3)); }

    // Declared before the document, which is constructed from it.
    EditorSettings settings;
    CardDocument document{settings};
};

TEST_F(CardDocumentTest, TheCurrentCardIsTheNumberedOneOfTheProject)
{
    // Cards count from 1, so 0, -1 and 4 in a project of three give no card.
    const struct {
        int32_t number;
        int index; // 0: none
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        document.setCardNumber(c.number);
        EXPECT_EQ(document.CurrentCard(), c.index ? document.project()->Cards[c.index] : nullptr) << c.number;
    }
}

TEST_F(CardDocumentTest, AlterationsAreDisregardedInsideTheScopeOnly)
{
    {
        // The inner braces end the scope object's life, and with it the disregarding.
        const CardDocument::DisregardScope disregard(document);
        document.SetAltered(true);
        EXPECT_FALSE(document.GetAltered());
    }
    EXPECT_FALSE(document.disregardsAlterations());
    document.SetAltered(true);
    EXPECT_TRUE(document.projectDocument().changed());
}

TEST_F(CardDocumentTest, AReplacedPictureBecomesUndoableAndMarksTheProject)
{
    document.setCardNumber(2);
    const PicturePtr former = Picture::create(4, 4, 32);
    document.CurrentCard()->Picture = former;
    QSignalSpy redraws(&document, &CardDocument::pictureChanged);

    // Neither no picture nor the one already on the card counts as a replacement: undo, alteration
    // and redraw stay untouched.
    for (const PicturePtr& same : {PicturePtr(), former}) {
        document.ReplaceCardPicture(same);
        EXPECT_EQ(document.undoPicture(), nullptr);
        EXPECT_FALSE(document.GetAltered());
    }
    EXPECT_EQ(redraws.count(), 0);

    const PicturePtr result = Picture::create(4, 4, 32);
    document.ReplaceCardPicture(result);
    EXPECT_EQ(document.CardPicture(), result);
    EXPECT_EQ(document.undoPicture(), former);
    EXPECT_TRUE(document.GetAltered());
    EXPECT_EQ(redraws.count(), 1);
}

TEST_F(CardDocumentTest, ANewProjectForgetsTheUndoPictureAndTheSelection)
{
    document.setUndoPicture(Picture::create(1, 1, 32));
    document.setSelectedClickArea(std::make_shared<QVClickArea>());
    // Even with a null project the document hands out a project, one without cards.
    document.setProject(nullptr);
    EXPECT_EQ(document.undoPicture(), nullptr);
    EXPECT_EQ(document.selectedClickArea(), nullptr);
    EXPECT_EQ(document.project()->Cards.count(), 0);
}
}
