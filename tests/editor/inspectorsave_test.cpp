/*
 * Checks that edits made in the inspector last through a save and a reload. They go from the
 * controls into the project, through ProjectWriter into a stream in memory, and back through
 * ProjectReader into a project that is opened afresh. Both the stored values and what the window
 * and inspector show are then compared.
 */
#include "inspectorfixture.h"

#include "framework/files/binarystream.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"

namespace {
using InspectorSaveTest = InspectorTest;
}

TEST_F(InspectorSaveTest, ACaptionAndAClickAreasGoToCardSurviveSavingAndReopening)
{
    openInspected();
    window->EditButton(4);
    inspector()->BTNcaption->setText(QStringLiteral("To the cellar"));
    // A negative card number is stored as 0, which is what the reopened button must hold.
    inspector()->BTNgoToCard->setText(QStringLiteral("-7"));
    window->EditClickArea(card1()->ClickAreas[3]);
    inspector()->CAgotocard->setText(QStringLiteral("3"));
    EXPECT_TRUE(window->GetAltered());

    BinaryStream saved;
    ProjectWriter::WriteRaw(saved, *window->project());
    ProjectReader reader(saved.data());
    const ProjectReadResult& read = reader.read();
    ASSERT_TRUE(read.project) << read.problem.message.toStdString();
    openInspected(read.project);

    // From here card1() gives the card that was read back. EditButton counts from 1 and GameButton
    // from 0, so 4 and 3 mean the same button.
    window->EditButton(4);
    EXPECT_EQ(card1()->Buttons[4]->Caption, QStringLiteral("To the cellar"));
    EXPECT_EQ(card1()->Buttons[4]->GoToCard, 0);
    EXPECT_EQ(inspector()->BTNcaption->text(), QStringLiteral("To the cellar"));
    EXPECT_EQ(window->GameButton(3)->text(), QStringLiteral("To the cellar"));
    window->EditClickArea(card1()->ClickAreas[3]);
    EXPECT_EQ(card1()->ClickAreas[3]->gotocard, 3);
    EXPECT_EQ(inspector()->CAgotocard->text(), QStringLiteral("3"));
    // Showing stored values in the pages must not count as an edit.
    EXPECT_FALSE(window->GetAltered());
}
