/*
 * Works the inspector's click-area page through its own controls and checks what reaches the click
 * area, the project's changed mark, the dialogs and the script window. The fixture opens the
 * sample project and loads area 2 of card 1, so a test starts with a filled page and with area
 * pointing at the object the card holds. An edit goes from the control into that object at once,
 * with no apply step. Click areas are counted from 1, so their number is also their index in the
 * card's list.
 */
#include "inspectorfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {
// Click area 2 of card 1's four loaded into the click-area page.
class ClickAreaPageTest : public InspectorTest {
protected:
    ClickAreaPageTest()
    {
        openInspected();
        area = card1()->ClickAreas[2];
        // Both values are set before EditClickArea so that the page loads them. The field test
        // restores the same two values after each case.
        area->gotocard = 2;
        area->enabled = true;
        window->EditClickArea(area);
        page = inspector();
    }
    QVClickAreaPtr area;
    PropertiesEditor* page = nullptr;
};
}

TEST_F(ClickAreaPageTest, EachFieldIsWrittenAndMarksTheProjectOnlyWhenItChanges)
{
    // A row works one control, then gives the field it should reach, the value expected there and
    // whether the project counts as changed. Typing 2.0 over a stored 2 gives 2 again, so that row
    // expects no mark. Both -99 and empty text give 0, which differs from 2 and is a change.
    const struct {
        const char* what;
        std::function<void(PropertiesEditor&)> edit;
        std::function<QVariant(const QVClickArea&)> field;
        QVariant stored;
        bool changed;
    } cases[] = {
        {"enabled off", [](PropertiesEditor& p) { p.CAEnabled->setChecked(false); },
            [](const QVClickArea& a) { return QVariant(a.enabled); }, false, true},
        {"darken", [](PropertiesEditor& p) { p.CAInvert->setChecked(true); },
            [](const QVClickArea& a) { return QVariant(a.Invert); }, true, true},
        {"immediate", [](PropertiesEditor& p) { p.CAImmediate->setChecked(true); },
            [](const QVClickArea& a) { return QVariant(a.DoOnDown); }, true, true},
        {"sound", [](PropertiesEditor& p) { p.CAsoundToPlay->setCurrentIndex(3); },
            [](const QVClickArea& a) { return QVariant(a.playSound); }, QByteArray("Drum"), true},
        {"no sound again",
            [](PropertiesEditor& p) {
                // With no sound stored the popup already stands at row 0, and Qt signals nothing
                // when the current row is set again. Going through row 2 first makes the return to
                // row 0 a real change.
                p.CAsoundToPlay->setCurrentIndex(2);
                p.CAsoundToPlay->setCurrentIndex(0);
            },
            [](const QVClickArea& a) { return QVariant(a.playSound); }, QByteArray(), true},
        {"looping", [](PropertiesEditor& p) { p.CAloopsound->setChecked(true); },
            [](const QVClickArea& a) { return QVariant(a.soundlooping); }, true, true},
        {"menu ticked", [](PropertiesEditor& p) { p.CAdomenu->setChecked(true); },
            [](const QVClickArea& a) { return QVariant(a.dothemenu); }, true, true},
        {"menu action", [](PropertiesEditor& p) { p.CAmenutodo->setCurrentIndex(1); },
            [](const QVClickArea& a) { return QVariant(a.domenu); }, 1, true},
        {"go to 3", [](PropertiesEditor& p) { p.CAgotocard->setText(QStringLiteral("3")); },
            [](const QVClickArea& a) { return QVariant(a.gotocard); }, 3, true},
        {"go to 2.0", [](PropertiesEditor& p) { p.CAgotocard->setText(QStringLiteral("2.0")); },
            [](const QVClickArea& a) { return QVariant(a.gotocard); }, 2, false},
        {"go to -99", [](PropertiesEditor& p) { p.CAgotocard->setText(QStringLiteral("-99")); },
            [](const QVClickArea& a) { return QVariant(a.gotocard); }, 0, true},
        {"go to nothing", [](PropertiesEditor& p) { p.CAgotocard->clear(); },
            [](const QVClickArea& a) { return QVariant(a.gotocard); }, 0, true},
    };
    // The area is loaded before the mark is cleared, so a mark found afterwards comes from the
    // edit alone.
    for (const auto& c : cases) {
        window->EditClickArea(area);
        window->SetAltered(false);
        c.edit(*page);
        EXPECT_EQ(c.field(*area), c.stored) << c.what;
        EXPECT_EQ(window->GetAltered(), c.changed) << c.what;
        // The area is reset in place, because the card and the page go on using this object. Its
        // script and number are kept, and 2 and true come back as the starting values for the next
        // row.
        const QByteArray script = area->Script;
        *area = QVClickArea();
        area->clicknum = 2;
        area->Script = script;
        area->gotocard = 2;
        area->enabled = true;
    }
}

// The value is held to 0 through 65535, the range of an unsigned 16-bit number: 99999 becomes
// 65535 and -1 becomes 0. Text is read as far as it forms a number, so 12abc gives 12 and abc
// gives 0, while 1e9 is read with its exponent and then capped.
TEST_F(ClickAreaPageTest, GoToCardValuesAreHeldToWhatTheFileStores)
{
    const struct {
        QString text;
        int32_t stored;
    } cases[] = {{QStringLiteral("65535"), 65535}, {QStringLiteral("99999"), 65535}, {QStringLiteral("1e9"), 65535},
        {QStringLiteral("-1"), 0}, {QStringLiteral("abc"), 0}, {QStringLiteral("12abc"), 12}};
    for (const auto& c : cases)
        EXPECT_EQ(PropertiesEditor::goToCardValue(c.text), c.stored) << c.text.toStdString();
}

TEST_F(ClickAreaPageTest, PauseUntilDoneClearsAndDisablesLooping)
{
    page->CAsoundToPlay->setCurrentIndex(2);
    page->CAloopsound->setChecked(true);
    // Cleared after the set-up edits, so that the mark checked below comes from ticking pause.
    // Unticking pause later enables looping again but does not bring its tick back.
    window->SetAltered(false);
    page->CApausesnd->setChecked(true);
    EXPECT_FALSE(page->CAloopsound->isChecked());
    EXPECT_FALSE(page->CAloopsound->isEnabled());
    EXPECT_FALSE(area->soundlooping);
    EXPECT_TRUE(area->SoundWaitFinished);
    EXPECT_TRUE(window->GetAltered());
    page->CApausesnd->setChecked(false);
    EXPECT_TRUE(page->CAloopsound->isEnabled());
    EXPECT_FALSE(page->CAloopsound->isChecked());

    // Loaded with pause ticked and a sound, looping is enabled until the next click.
    area->SoundWaitFinished = true;
    window->EditClickArea(area);
    EXPECT_TRUE(page->CAloopsound->isEnabled());
}

TEST_F(ClickAreaPageTest, CancellingTheDeletionChangesNothing)
{
    // The answer is set ahead of the click, since the click itself brings up the question.
    dialogs().answer(QStringLiteral("Cancel"));
    page->DeleteCA->click();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, QStringLiteral("Do you really want to remove this click-area?"));
    EXPECT_EQ(card1()->ClickAreaCount(), 4);
    EXPECT_EQ(page->shownClickArea(), area);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(ClickAreaPageTest, DeletingRenumbersTheRestShowsTheCardAndAnnouncesTheCardsClickAreas)
{
    page->CAScriptEdit->click();
    ASSERT_TRUE(scripts());
    EXPECT_EQ(scripts()->ListBox1->currentItem()->text(), QStringLiteral("   Click-Area #2"));
    // Both areas are held before the deletion, so the checks below can tell that the same objects
    // moved down one place and were not copied.
    const QVClickAreaPtr third = card1()->ClickAreas[3];
    const QVClickAreaPtr fourth = card1()->ClickAreas[4];
    QList<int32_t> heard;
    // The count is taken inside the slot, so it shows the state at the moment of the signal. Three
    // areas on card 1 give 3 * 10 + 1 = 31; a signal sent before the removal would give 41, and a
    // second signal would add an entry.
    QObject::connect(&window->document(), &ProjectDocument::clickAreasChanged, page,
        [&](int32_t card) { heard << card1()->ClickAreaCount() * 10 + card; });
    dialogs().answer(QStringLiteral("OK"));
    page->DeleteCA->click();
    EXPECT_EQ(heard, QList<int32_t>{31}) << "card 1, its three areas stored";
    ASSERT_EQ(card1()->ClickAreaCount(), 3);
    EXPECT_EQ(card1()->ClickAreas[2], third);
    EXPECT_EQ(card1()->ClickAreas[3], fourth);
    EXPECT_EQ(third->clicknum, 2);
    EXPECT_EQ(fourth->clicknum, 3);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_EQ(window->cardDocument().selectedClickArea(), nullptr);
    EXPECT_EQ(page->PagePanel1->currentIndex(), PropertiesEditor::CardPage);
    EXPECT_EQ(page->shownCard(), card1());

    // The script window that heard it closes; a new one lists the card as it is now.
    scripts()->close();
    // Delivers the closed window's pending deletion now. While the old window is still registered,
    // the script shower would reuse it with its old rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page->CARDScriptEdit->click();
    ASSERT_TRUE(scripts());
    EXPECT_EQ(scripts()->rows().filter(QStringLiteral("Click-Area #")),
        (QStringList{QStringLiteral("   Click-Area #1"), QStringLiteral("   Click-Area #2"),
            QStringLiteral("   Click-Area #3")}));
}

TEST_F(ClickAreaPageTest, DeletingTheOnlyClickAreaLeavesNone)
{
    ProjectPtr project = inspectorProject();
    // Card 2 starts without click areas, yet the appended one lands at index 1, because index 0 is
    // a filler that ClickAreaCount leaves out.
    project->Cards[2]->ClickAreas.append(std::make_shared<QVClickArea>());
    project->Cards[2]->ClickAreas[1]->clicknum = 1;
    openInspected(project);
    window->GoToCard(2);
    window->EditClickArea(window->cardDocument().project()->Cards[2]->ClickAreas[1]);
    dialogs().answer(QStringLiteral("OK"));
    inspector()->DeleteCA->click();
    EXPECT_EQ(window->cardDocument().project()->Cards[2]->ClickAreaCount(), 0);
    EXPECT_EQ(inspector()->windowTitle(), QStringLiteral("Card #2 Properties"));
}

TEST_F(ClickAreaPageTest, ConfirmingWithNothingLoadedIsReportedAndChangesNothing)
{
    // Shows the card in place of the click area, so the page has no area to delete when its button
    // is clicked.
    window->CurrentCardSetup();
    // Lower case confirms as well: the second dialog, the error report, comes after the question
    // has been accepted.
    dialogs().answer(QStringLiteral("ok"));
    page->DeleteCA->click();
    EXPECT_EQ(card1()->ClickAreaCount(), 4);
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_TRUE(dialogs().shown()[1].text.contains(
        QStringLiteral("PropertiesEditor.DeleteCA.Action. The click-area may not have been deleted")));
}
