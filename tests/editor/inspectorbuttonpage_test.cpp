/*
 * Checks the inspector's button page in both directions: loading a button fills the controls
 * without altering anything, and using a control writes the button, marks the project and updates
 * the card editor. EditButton puts a button on the page; the tests then work the controls and read
 * the same shared button object to see what was stored. GetAltered and the play count separate
 * real edits from mere loading. After CurrentCardSetup no button is loaded, and the same controls
 * must then leave the button alone.
 */
#include "inspectorfixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
// Button 2 of card 1 loaded into the button page: caption "Go", sound
// "Drum", go to card 3, menu action 2 (not ticked).
class ButtonPageTest : public InspectorTest {
protected:
    ButtonPageTest()
    {
        openInspected();
        // Buttons is addressed by button number, while GameButton counts from 0, so this button
        // appears in the card editor as GameButton(1).
        button = card1()->Buttons[2];
        button->Caption = QStringLiteral("Go");
        button->PlaySound = "Drum";
        button->GoToCard = 3;
        button->Domenu = 2;
        // The fields are filled first, because loading copies their present values into the
        // controls.
        window->EditButton(2);
        page = inspector();
    }
    QVButtonPtr button;
    PropertiesEditor* page = nullptr;
};
}

TEST_F(ButtonPageTest, LoadingShowsTheButtonAndChangesNothing)
{
    EXPECT_EQ(page->BTNcaption->text(), QStringLiteral("Go"));
    EXPECT_EQ(page->BTNSoundToPlay->currentText(), QStringLiteral("Drum"));
    EXPECT_TRUE(page->BTNpauseSnd->isEnabled());
    EXPECT_TRUE(page->BTNloopSound->isEnabled());
    // DoTheMenu is off, so the list is disabled, yet it still shows the stored action.
    EXPECT_FALSE(page->BTNmenuToDo->isEnabled());
    EXPECT_EQ(page->BTNmenuToDo->currentIndex(), 2);
    EXPECT_EQ(page->BTNgoToCard->text(), QStringLiteral("3"));
    EXPECT_FALSE(window->GetAltered());
    // Filling the sound popup during loading must not play the sound; a choice made on the page
    // does.
    EXPECT_EQ(plays(), 0);
}

TEST_F(ButtonPageTest, EachFieldIsWrittenAndMarksTheProjectOnlyWhenItChanges)
{
    const struct {
        const char* what;
        std::function<void(PropertiesEditor&)> edit;
        // Reads back the one field the edit should reach. QVariant lets flags, texts, byte arrays
        // and numbers share one table.
        std::function<QVariant(const QVButton&)> field;
        // What the button must hold afterwards, which can differ from what was entered: a caption
        // of 70 characters is cut to 63, "3.9" becomes 3, and both an empty card number and "-5"
        // become 0.
        QVariant stored;
        // The stored value decides this, not the typed text: "003" and "3.9" both give 3, which
        // the button already had, so the project stays unmarked.
        bool changed;
    } cases[] = {
        {"enabled off", [](PropertiesEditor& p) { p.BTNenabled->setChecked(false); },
            [](const QVButton& b) { return QVariant(b.Enabled); }, false, true},
        {"visible off", [](PropertiesEditor& p) { p.BTNvisible->setChecked(false); },
            [](const QVButton& b) { return QVariant(b.Visible); }, false, true},
        {"caption", [](PropertiesEditor& p) { p.BTNcaption->setText(QStringLiteral(" Start ")); },
            [](const QVButton& b) { return QVariant(b.Caption); }, QStringLiteral(" Start "), true},
        {"same caption", [](PropertiesEditor& p) { p.BTNcaption->setText(QStringLiteral("Go")); },
            [](const QVButton& b) { return QVariant(b.Caption); }, QStringLiteral("Go"), false},
        {"empty caption", [](PropertiesEditor& p) { p.BTNcaption->clear(); },
            [](const QVButton& b) { return QVariant(b.Caption); }, QString(), true},
        {"caption of 70", [](PropertiesEditor& p) { p.BTNcaption->setText(QString(70, QLatin1Char('x'))); },
            [](const QVButton& b) { return QVariant(b.Caption); }, QString(63, QLatin1Char('x')), true},
        {"bold", [](PropertiesEditor& p) { p.BTNbold->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.Bold); }, true, true},
        {"italic", [](PropertiesEditor& p) { p.BTNitalic->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.Italic); }, true, true},
        {"underline", [](PropertiesEditor& p) { p.BTNunder->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.Underline); }, true, true},
        {"sound", [](PropertiesEditor& p) { p.BTNSoundToPlay->setCurrentIndex(4); },
            [](const QVButton& b) { return QVariant(b.PlaySound); }, QByteArray("Wind"), true},
        {"no sound", [](PropertiesEditor& p) { p.BTNSoundToPlay->setCurrentIndex(0); },
            [](const QVButton& b) { return QVariant(b.PlaySound); }, QByteArray(), true},
        {"pause", [](PropertiesEditor& p) { p.BTNpauseSnd->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.SoundWaitFinished); }, true, true},
        {"looping", [](PropertiesEditor& p) { p.BTNloopSound->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.soundlooping); }, true, true},
        {"menu ticked", [](PropertiesEditor& p) { p.BTNdoMenu->setChecked(true); },
            [](const QVButton& b) { return QVariant(b.DoTheMenu); }, true, true},
        {"menu action", [](PropertiesEditor& p) { p.BTNmenuToDo->setCurrentIndex(4); },
            [](const QVButton& b) { return QVariant(b.Domenu); }, 4, true},
        {"go to 12", [](PropertiesEditor& p) { p.BTNgoToCard->setText(QStringLiteral("12")); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 12, true},
        {"go to 9999", [](PropertiesEditor& p) { p.BTNgoToCard->setText(QStringLiteral("9999")); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 9999, true},
        {"go to 003", [](PropertiesEditor& p) { p.BTNgoToCard->setText(QStringLiteral("003")); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 3, false},
        {"go to 3.9", [](PropertiesEditor& p) { p.BTNgoToCard->setText(QStringLiteral("3.9")); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 3, false},
        {"go to nothing", [](PropertiesEditor& p) { p.BTNgoToCard->clear(); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 0, true},
        {"go to -5", [](PropertiesEditor& p) { p.BTNgoToCard->setText(QStringLiteral("-5")); },
            [](const QVButton& b) { return QVariant(b.GoToCard); }, 0, true},
    };
    for (const auto& c : cases) {
        // Reloads the page from the restored button, so every case starts from the same controls.
        // The flag is cleared after loading and before the edit, so it speaks for the edit alone.
        window->EditButton(2);
        window->SetAltered(false);
        c.edit(*page);
        EXPECT_EQ(c.field(*button), c.stored) << c.what;
        EXPECT_EQ(window->GetAltered(), c.changed) << c.what;
        // Back to the fixture's values for the next case.
        *button = QVButton();
        // The assignment above replaces the contents and not the object, so the card and the test
        // keep sharing one button. The values the cases rely on must then be set again, the number
        // and the two flags included.
        button->ButtonNum = 2;
        button->Enabled = button->Visible = true;
        button->Caption = QStringLiteral("Go");
        button->PlaySound = "Drum";
        button->GoToCard = 3;
        button->Domenu = 2;
    }
}

TEST_F(ButtonPageTest, ARefusedGoToCardShowsWhatWasStoredOnceTheFieldIsLeft)
{
    // "-5" is stored as 0, "7.5" is cut to 7 and "+8" loses its sign; "42" comes back unchanged,
    // showing that a plain number survives the rewrite.
    const struct {
        QString typed, shown;
    } cases[] = {{QStringLiteral("-5"), QStringLiteral("0")}, {QStringLiteral("7.5"), QStringLiteral("7")},
        {QStringLiteral("+8"), QStringLiteral("8")}, {QStringLiteral("42"), QStringLiteral("42")}};
    for (const auto& c : cases) {
        page->BTNgoToCard->setFocus();
        page->BTNgoToCard->setText(c.typed);
        // The field is not corrected while it is being edited, since a rewrite at this point would
        // disturb a half-typed number.
        EXPECT_EQ(page->BTNgoToCard->text(), c.typed) << "typing is left alone";
        // The signal is emitted directly, so the test does not depend on the window system moving
        // the focus.
        emit page->BTNgoToCard->LostFocus();
        EXPECT_EQ(page->BTNgoToCard->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(button->GoToCard, c.shown.toInt());
    }
}

TEST_F(ButtonPageTest, TheCaptionAndStylesShowOnTheCardEditorButton)
{
    page->BTNcaption->setText(QStringLiteral("Open door"));
    page->BTNbold->setChecked(true);
    EXPECT_EQ(window->GameButton(1)->text(), QStringLiteral("Open door"));
    EXPECT_TRUE(window->GameButton(1)->font().bold());
}

TEST_F(ButtonPageTest, ChoosingASoundPlaysItAndNoneDisablesTheOptionsKeepingTheirTicks)
{
    page->BTNpauseSnd->setChecked(true);
    // The sounds begin at index 2 of the popup, so this picks Bell; index 0 stands for no sound.
    page->BTNSoundToPlay->setCurrentIndex(2);
    EXPECT_EQ(button->PlaySound, QByteArray("Bell"));
    EXPECT_EQ(plays(), 1);
    page->BTNSoundToPlay->setCurrentIndex(0);
    EXPECT_EQ(button->PlaySound, QByteArray());
    EXPECT_FALSE(page->BTNpauseSnd->isEnabled());
    EXPECT_FALSE(page->BTNloopSound->isEnabled());
    // Taking the sound away disables the options but clears neither the tick nor the stored flag.
    EXPECT_TRUE(page->BTNpauseSnd->isChecked());
    EXPECT_TRUE(button->SoundWaitFinished);
    // Still one play, from Bell: choosing no sound is silent.
    EXPECT_EQ(plays(), 1);
}

TEST_F(ButtonPageTest, TheMenuActionIsKeptWhileItsBoxIsClear)
{
    page->BTNdoMenu->setChecked(true);
    EXPECT_TRUE(page->BTNmenuToDo->isEnabled());
    page->BTNmenuToDo->setCurrentIndex(3);
    page->BTNdoMenu->setChecked(false);
    EXPECT_FALSE(page->BTNmenuToDo->isEnabled());
    // Clearing the box switches the action off through DoTheMenu; the chosen number 3 stays in the
    // button.
    EXPECT_EQ(button->Domenu, 3);
    EXPECT_FALSE(button->DoTheMenu);
}

TEST_F(ButtonPageTest, TheEditButtonOpensTheButtonsRowAndEachCaptionIsAnnounced)
{
    page->BTNScriptEdit->click();
    ASSERT_TRUE(scripts());
    // The row equals the button's number.
    EXPECT_EQ(scripts()->ListBox1->currentRow(), 2);
    EXPECT_EQ(scripts()->focusWidget(), scripts()->ScriptField);
    QStringList heard;
    // The slot reads the caption at the moment the signal arrives, so the recorded text also
    // proves that the button was written before the announcement.
    QObject::connect(&window->document(), &ProjectDocument::buttonsChanged, page,
        [&](int32_t card) { heard << QStringLiteral("%1 %2").arg(card).arg(button->Caption); });
    // The second caption repeats the first and so must not be announced. Spaces are kept as typed,
    // even in a caption made of nothing else.
    for (const QString& caption : {QStringLiteral("  Door  "), QStringLiteral("  Door  "), QStringLiteral("   ")}) {
        page->BTNcaption->setText(caption);
        EXPECT_EQ(window->GameButton(1)->text(), caption);
    }
    // An entry is the card number, one space and the caption: "1", a space and "  Door  " for the
    // first, "1", a space and three spaces for the second.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("1   Door  "), QStringLiteral("1    ")}))
        << "once per change, with the caption stored";
    // Still the one opening from the click above; caption changes do not add to it.
    EXPECT_EQ(opened, 1);
}

TEST_F(ButtonPageTest, WithNoButtonLoadedTheHandlersWriteNothing)
{
    // Setting up the card leaves the page without a loaded button. The test's own pointer keeps
    // the old button reachable, so the checks below can show that it was not written.
    window->CurrentCardSetup();
    window->SetAltered(false);
    page->BTNcaption->setText(QStringLiteral("Lost"));
    page->BTNgoToCard->setText(QStringLiteral("9"));
    page->BTNSoundToPlay->setCurrentIndex(0);
    page->BTNScriptEdit->click();
    EXPECT_EQ(button->Caption, QStringLiteral("Go"));
    EXPECT_EQ(button->GoToCard, 3);
    EXPECT_FALSE(page->BTNpauseSnd->isEnabled()) << "the enabling rule still runs";
    EXPECT_FALSE(window->GetAltered());
    // Without a button there is no script to go to, so the click opens nothing.
    EXPECT_EQ(opened, 0);
}
