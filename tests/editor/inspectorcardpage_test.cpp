/*
 * Checks that the inspector's card page writes card 1, marks the project on a real change, and
 * carries the result over to the card editor's buttons, frames, canvas and text. The tests set a
 * control and then look at the card, the window or the buttonsChanged signal. Where a test writes
 * displayed fields straight into an open card, reload must follow, so that the page shows them and
 * the altered flag starts clear. Several tests guard what must survive a change: hidden buttons,
 * picture pixels, typed text and sound options.
 */
#include "inspectorfixture.h"

#include "framework/controls/colorwell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Card 1 (eight buttons, both frames, white, no picture) on the card page.
class CardPageTest : public InspectorTest {
protected:
    CardPageTest()
    {
        openInspected();
        page = inspector();
    }
    // Run after direct writes to the card. The setup brings the page and editor in line with the
    // card, and clearing the flag last means a later GetAltered reports the next edit alone.
    void reload()
    {
        window->CurrentCardSetup();
        window->SetAltered(false);
    }
    // Gives the numbers, counted from 1, of the buttons not hidden. isHidden is used because
    // isVisible would also be false whenever a parent window is not shown.
    static QStringList shownButtons(const MainWin& editor)
    {
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            if (!editor.GameButton(i)->isHidden())
                shown << QString::number(i + 1);
        return shown;
    }
    PropertiesEditor* page = nullptr;
};
}

TEST_F(CardPageTest, EachFieldIsWrittenAndMarksTheProjectOnlyWhenItChanges)
{
    const struct {
        const char* what;
        // The index in CARDbuttons is not the count: 0 stands for 8 buttons, 2 for 4, 3 for 3, 4
        // for 2 and 5 for none. The colour cases call the handler with a colour, so no dialog is
        // needed.
        std::function<void(PropertiesEditor&)> edit;
        std::function<QVariant(const QVCard&)> field;
        QVariant stored;
        // False for white on a card that is already white: a handler that runs without changing
        // the value must not mark the project.
        bool changed;
    } cases[] = {
        {"4 buttons", [](PropertiesEditor& p) { p.CARDbuttons->setCurrentIndex(2); },
            [](const QVCard& c) { return QVariant(c.NumButtons); }, 4, true},
        {"0 buttons", [](PropertiesEditor& p) { p.CARDbuttons->setCurrentIndex(5); },
            [](const QVCard& c) { return QVariant(c.NumButtons); }, 0, true},
        {"wide", [](PropertiesEditor& p) { p.CARDwide->setChecked(true); },
            [](const QVCard& c) { return QVariant(c.WidePicture); }, true, true},
        {"frame picture off", [](PropertiesEditor& p) { p.CARDFramePic->setChecked(false); },
            [](const QVCard& c) { return QVariant(c.FramePict); }, false, true},
        {"frame text off", [](PropertiesEditor& p) { p.CARDFrameText->setChecked(false); },
            [](const QVCard& c) { return QVariant(c.FrameTxt); }, false, true},
        {"colour", [](PropertiesEditor& p) { p.CARDcolor_changedColor(QColor(10, 20, 30)); },
            [](const QVCard& c) { return QVariant(c.BGColor); }, QColor(10, 20, 30), true},
        {"same colour", [](PropertiesEditor& p) { p.CARDcolor_changedColor(QColor(255, 255, 255)); },
            [](const QVCard& c) { return QVariant(c.BGColor); }, QColor(255, 255, 255), false},
        {"sound", [](PropertiesEditor& p) { p.CARDSoundToPlay->setCurrentIndex(4); },
            [](const QVCard& c) { return QVariant(c.PlaySound); }, QByteArray("Wind"), true},
        {"pause", [](PropertiesEditor& p) { p.CARDpauseSound->setChecked(true); },
            [](const QVCard& c) { return QVariant(c.SoundWaitFinished); }, true, true},
        {"looping", [](PropertiesEditor& p) { p.CARDloopSound->setChecked(true); },
            [](const QVCard& c) { return QVariant(c.SoundLooping); }, true, true},
    };
    for (const auto& c : cases) {
        const QVCardPtr card = card1();
        // Every field in the table is reset before each case, so no case depends on an earlier
        // one, and the values differ from what the changing cases store.
        card->NumButtons = 8;
        card->WidePicture = false;
        card->FramePict = card->FrameTxt = true;
        card->BGColor = QColor(255, 255, 255);
        card->PlaySound.clear();
        card->SoundWaitFinished = card->SoundLooping = false;
        reload();
        c.edit(*page);
        EXPECT_EQ(c.field(*card), c.stored) << c.what;
        EXPECT_EQ(window->GetAltered(), c.changed) << c.what;
    }
}

TEST_F(CardPageTest, TheButtonCountLaysOutTheCardEditorButtons)
{
    page->CARDbuttons->setCurrentIndex(3);
    // The buttons are shown from the first up to the count; the rest are hidden.
    EXPECT_EQ(shownButtons(*window), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(card1()->Buttons.count(), 8) << "buttons above the count are kept";
}

TEST_F(CardPageTest, EightButtonsAreRefusedInTheSmallSize)
{
    ProjectPtr project = inspectorProject(0);
    // Starting from 4 makes the outcome of 6 telling: the refused choice is lowered to the limit
    // and does not return to the earlier count.
    project->Cards[1]->NumButtons = 4;
    openInspected(project);
    inspector()->CARDbuttons->setCurrentIndex(0);
    EXPECT_EQ(inspector()->CARDbuttons->currentText(), QStringLiteral("6 buttons"));
    EXPECT_EQ(card1()->NumButtons, 6);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("You cannot use more than 6 buttons in the Small mode.")});
    // The lowered count is still a change from 4 to 6, so the project is marked.
    EXPECT_TRUE(window->GetAltered());
}

TEST_F(CardPageTest, EachNewCountIsAnnouncedForTheCardAndButtonsComeBack)
{
    // Button 3 drops out at a count of 2 and returns at 4; its caption must come through that.
    card1()->Buttons[3]->Caption = QStringLiteral("Three");
    page->CARDScriptEdit->click();
    ASSERT_TRUE(scripts());
    EXPECT_EQ(scripts()->ListBox1->currentItem()->text(), QStringLiteral("   Open Card"));
    QList<int32_t> heard;
    QObject::connect(&window->document(), &ProjectDocument::buttonsChanged, page,
        [&](int32_t card) { heard << card1()->NumButtons * 10 + card; });
    page->CARDbuttons->setCurrentIndex(4);
    // The same choice again is no change, so it adds nothing to the list.
    page->CARDbuttons->setCurrentIndex(4);
    page->CARDbuttons->setCurrentIndex(2);
    EXPECT_EQ(heard, (QList<int32_t>{21, 41})) << "the count is in the card when it is heard, card 1 each time";
    EXPECT_EQ(card1()->Buttons[3]->Caption, QStringLiteral("Three"));
    EXPECT_EQ(shownButtons(*window).size(), 4);
}

TEST_F(CardPageTest, ACountChosenWhileTheLastOneIsAppliedWaitsForIt)
{
    // The card starts at 2 so that choosing 8 below is a real change and sends the signal.
    card1()->NumButtons = 2;
    reload();
    // The author picks 4 while a window still follows the count of 8.
    bool picked = false;
    QObject::connect(&window->document(), &ProjectDocument::buttonsChanged, page, [&] {
        // The inner choice sends the signal again while this slot is still running; the flag lets
        // it choose just once and so ends the recursion.
        if (!picked) {
            picked = true;
            page->CARDbuttons->setCurrentIndex(2);
        }
    });
    page->CARDbuttons->setCurrentIndex(0);
    EXPECT_TRUE(picked);
    // The later choice wins. Finishing the interrupted change to 8 must not overwrite the 4 in the
    // card, the popup or the card editor.
    EXPECT_EQ(card1()->NumButtons, 4);
    EXPECT_EQ(page->CARDbuttons->currentText(), QStringLiteral("4 buttons"));
    EXPECT_EQ(shownButtons(*window).size(), 4);
}

TEST_F(CardPageTest, WideningGrowsANarrowPictureAndNeverCropsAWideOne)
{
    // The wide canvas is 540 pixels across. A picture of 267 grows to 540, one of 600 keeps its
    // extra width, and one of exactly 540 is the boundary where nothing changes.
    const struct {
        int width, widened;
    } cases[] = {{267, 540}, {600, 600}, {540, 540}};
    for (const auto& c : cases) {
        PicturePtr old = Picture::create(c.width, 291);
        old->image().fill(QColor(200, 0, 0));
        // One blue pixel in the top right corner of the red picture marks its edge. Finding it at
        // the same column after widening, 266 for the first case, shows that the content was
        // neither scaled, shifted nor cut.
        old->image().setPixel(c.width - 1, 0, qRgb(0, 0, 255));
        card1()->Picture = old;
        card1()->WidePicture = false;
        reload();
        page->CARDwide->setChecked(true);
        // Read from the card again, because widening may put another picture object in place of
        // the old one.
        const PicturePtr now = card1()->Picture;
        EXPECT_EQ(now->Width(), c.widened) << c.width;
        EXPECT_EQ(now->Height(), 291);
        EXPECT_EQ(now->image().pixel(c.width - 1, 0), qRgb(0, 0, 255)) << c.width;
        // The canvas follows the card's layout and not the picture, so it is 540 even for the
        // picture of 600.
        EXPECT_EQ(window->canvas()->width(), 540);
        EXPECT_TRUE(window->textArea()->isHidden());
        EXPECT_FALSE(page->CARDFrameText->isEnabled());
        page->CARDwide->setChecked(false);
        // Going back narrows the canvas to 267 but leaves the picture's width, so a round trip
        // loses no pixels.
        EXPECT_EQ(card1()->Picture->Width(), c.widened) << "unchecking never narrows";
        EXPECT_EQ(window->canvas()->width(), 267);
        EXPECT_FALSE(window->textArea()->isHidden());
        EXPECT_TRUE(page->CARDFrameText->isEnabled());
    }
}

TEST_F(CardPageTest, WideningWithoutAPictureMakesNoneAndTheTextComesBackWithItsEdits)
{
    // Typed into the editor's field and not into the card, so the text must survive the time the
    // field is hidden.
    window->textArea()->setPlainText(QStringLiteral("Typed before widening"));
    page->CARDwide->setChecked(true);
    EXPECT_EQ(card1()->Picture, nullptr);
    EXPECT_TRUE(window->textFrame()->isHidden());
    page->CARDwide->setChecked(false);
    EXPECT_EQ(window->textArea()->toPlainText(), QStringLiteral("Typed before widening"));
    EXPECT_FALSE(window->textFrame()->isHidden());
}

TEST_F(CardPageTest, FramesAndColourShowOnTheCardEditor)
{
    page->CARDFramePic->setChecked(false);
    page->CARDFrameText->setChecked(false);
    EXPECT_TRUE(window->pictureFrame()->isHidden());
    EXPECT_TRUE(window->textFrame()->isHidden());
    // The answer has to be queued before the click, since the click asks for the colour straight
    // away.
    dialogs().answerColor(QColor(0, 128, 0));
    page->CARDcolor->click();
    EXPECT_EQ(card1()->BGColor, QColor(0, 128, 0));
    EXPECT_EQ(window->surface()->palette().color(QPalette::Window), QColor(0, 128, 0));
    // An empty answer stands for a cancelled dialog, which must leave the card's colour alone.
    dialogs().answerColor(std::nullopt);
    page->CARDcolor->click();
    EXPECT_EQ(card1()->BGColor, QColor(0, 128, 0));
}

TEST_F(CardPageTest, SoundChoicePlaysOnceAndNoneKeepsTheStoredOptions)
{
    page->CARDSoundToPlay->setCurrentIndex(3);
    EXPECT_EQ(plays(), 1);
    page->CARDpauseSound->setChecked(true);
    // Ticking one option by hand disables the other. Loading follows another rule, shown below:
    // with both stored, both stay enabled so that either can be cleared.
    EXPECT_FALSE(page->CARDloopSound->isEnabled());
    page->CARDSoundToPlay->setCurrentIndex(0);
    EXPECT_TRUE(card1()->PlaySound.isEmpty());
    EXPECT_FALSE(page->CARDpauseSound->isEnabled());
    // Without a sound the option cannot be used, but its tick and the stored flag both remain.
    EXPECT_TRUE(page->CARDpauseSound->isChecked());
    EXPECT_TRUE(card1()->SoundWaitFinished);

    // Loading a card with a sound and both options shows both enabled.
    card1()->PlaySound = "Bell";
    // The pause flag is still set from the steps above, so the card now has both options.
    card1()->SoundLooping = true;
    reload();
    EXPECT_TRUE(page->CARDpauseSound->isChecked() && page->CARDloopSound->isChecked());
    EXPECT_TRUE(page->CARDpauseSound->isEnabled() && page->CARDloopSound->isEnabled());
    // Neither choosing no sound nor loading a card with one adds a play.
    EXPECT_EQ(plays(), 1);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(CardPageTest, PictureOnlySizesDisableTheLayoutControls)
{
    openInspected(inspectorProject(5));
    // The casts give the list a single element type, which the loop needs because the controls are
    // of different classes.
    for (QWidget* control :
        {static_cast<QWidget*>(inspector()->CARDbuttons), static_cast<QWidget*>(inspector()->CARDwide),
            static_cast<QWidget*>(inspector()->CARDFramePic), static_cast<QWidget*>(inspector()->CARDFrameText)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(CardPageTest, TheSoundPopupIsBuiltAnewOnlyWhenAnnouncedSoundsCameOrWent)
{
    // Lists the popup from index 2 on, where the project's sounds begin.
    const auto entries = [this] {
        QStringList texts;
        for (int i = 2; i < page->CARDSoundToPlay->count(); ++i)
            texts << page->CARDSoundToPlay->itemText(i);
        return texts;
    };
    const auto sound = [](const char* name) {
        auto made = std::make_shared<QVSound>();
        made->name = name;
        made->data = "x";
        made->isQuickTimeSound = true;
        return made;
    };
    // The steps build on each other. Renaming Bell to Gong leaves the old name in the popup, and
    // so does adding a sprite; the arrival of Horn rebuilds the list, and only then does Gong
    // appear. Removing entry 2 takes Drum out.
    const struct {
        const char* what;
        std::function<void(Project&)> change;
        QStringList listed;
    } steps[] = {
        {"a renamed sound", [](Project& p) { p.Sounds[1]->name = "Gong"; }, {"Bell", "Drum", "Wind"}},
        {"a new sprite", [](Project& p) { p.Sprites.append(std::make_shared<QVSprite>()); }, {"Bell", "Drum", "Wind"}},
        {"a sound came", [&](Project& p) { p.Sounds.append(sound("Horn")); }, {"Gong", "Drum", "Wind", "Horn"}},
        {"a sound went", [](Project& p) { p.Sounds.removeAt(2); }, {"Gong", "Wind", "Horn"}},
    };
    for (const auto& step : steps) {
        step.change(*window->project());
        // The popup learns of a change through this announcement, so it must come after the step
        // and before the entries are read.
        window->document().announceMedia();
        EXPECT_EQ(entries(), step.listed) << step.what;
    }
}
