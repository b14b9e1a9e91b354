/*
 * Checks the inspector, the palette that shows the properties of the card, button or click area
 * selected in the card editor. Selections are made through the editor window, and the tests then
 * read the inspector's page, title, size, place and shown object. Its sound popups are filled from
 * the project's sound list, and a sound chosen there by the user is previewed, while filling them
 * from code must stay silent. The palette's place and open flag are kept in testEditorSettings(),
 * which outlives the windows and carries values from one palette to the next.
 */
#include "inspectorfixture.h"
#include "editor/testeditorsettings.h"

#include <QComboBox>
#include <QPointer>
#include <QStackedWidget>
#include <functional>

namespace {
using PropertiesEditorTest = InspectorTest;
}

// With nothing loaded the title is empty, none of the three shown objects is set and the palette
// is 283 high, not the 277 of a button page with a button in it. Opening and closing must both be
// recorded in the settings.
TEST_F(PropertiesEditorTest, ANewInspectorShowsTheBlankButtonPageUntilSomethingIsLoaded)
{
    // A project without sounds; the inspector that showing its card made goes.
    window = open(cardProject(1));
    delete inspector();
    QPointer<PropertiesEditor> fresh = &window->palettes().showProperties();
    EXPECT_TRUE(testEditorSettings().propertiesopen);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->PagePanel1->currentIndex(), PropertiesEditor::ButtonPage);
    EXPECT_EQ(fresh->size(), QSize(210, 283));
    EXPECT_EQ(fresh->windowTitle(), QString());
    EXPECT_FALSE(fresh->shownButton() || fresh->shownClickArea() || fresh->shownCard());
    EXPECT_EQ(rows(fresh->BTNSoundToPlay), (QStringList{QStringLiteral("None"), QString()}));
    fresh->close();
    EXPECT_FALSE(testEditorSettings().propertiesopen);
}

// The cases run in order on one inspector, each starting from the selection the one before made.
// Page, height and title have to change together.
TEST_F(PropertiesEditorTest, SelectingInTheCardEditorSwitchesThePage)
{
    openInspected();
    PropertiesEditor* shown = inspector();
    ASSERT_TRUE(shown) << "showing the first card opens the inspector";
    // GameButton() counts from 0 while the card's Buttons and the titles count from 1, so
    // GameButton(2) is button 3. The first case does nothing and so checks what opening the
    // project alone has loaded.
    const struct {
        const char* what;
        std::function<void()> select;
        int page, height;
        QString title;
    } cases[] = {
        {"nothing selected", [] {}, PropertiesEditor::CardPage, 247, QStringLiteral("Card #1 Properties")},
        {"button 3", [this] { window->GameButton(2)->click(); }, PropertiesEditor::ButtonPage, 277,
            QStringLiteral("Card #1, Button #3")},
        {"click area 2", [this] { window->EditClickArea(card1()->ClickAreas[2]); }, PropertiesEditor::ClickAreaPage,
            256, QStringLiteral("Card #1, Click-Area #2")},
        {"the card", [this] { choose("EditCardSetup"); }, PropertiesEditor::CardPage, 247,
            QStringLiteral("Card #1 Properties")},
        {"another card", [this] { window->GoToCard(2); }, PropertiesEditor::CardPage, 247,
            QStringLiteral("Card #2 Properties")},
    };
    for (const auto& c : cases) {
        c.select();
        EXPECT_EQ(shown->PagePanel1->currentIndex(), c.page) << c.what;
        EXPECT_EQ(shown->height(), c.height) << c.what;
        EXPECT_EQ(shown->windowTitle(), c.title) << c.what;
        // The sum is 1 only when exactly one object is set; 2 would mean that the object of the
        // selection before was not cleared.
        const int set =
            int(bool(shown->shownButton())) + int(bool(shown->shownClickArea())) + int(bool(shown->shownCard()));
        EXPECT_EQ(set, 1) << c.what;
    }
    EXPECT_EQ(inspector(), shown);
    EXPECT_EQ(shown->shownCard(), window->cardDocument().project()->Cards[2]);
    EXPECT_FALSE(window->GetAltered());
}

// The comparisons are between pointers: the inspector has to hold the card's own object, because
// edits made to a copy would never reach the card.
TEST_F(PropertiesEditorTest, TheSelectedObjectIsTheCardsOwnAndItsFieldGetsTheFocus)
{
    openInspected();
    window->GameButton(2)->click();
    EXPECT_EQ(inspector()->shownButton(), card1()->Buttons[3]);
    // The palette's own focusWidget() is asked rather than the application's, as it names the
    // field even when the palette is not the active window.
    EXPECT_EQ(inspector()->focusWidget(), inspector()->BTNcaption);
    window->EditClickArea(card1()->ClickAreas[4]);
    EXPECT_EQ(inspector()->shownClickArea(), card1()->ClickAreas[4]);
    EXPECT_EQ(inspector()->focusWidget(), inspector()->CAgotocard);
}

// The card page is 247 high and the button page 277, so the palette grows by 30 and has to do so
// downwards. The second call loads another button on the same page and must not move it either.
TEST_F(PropertiesEditorTest, SwitchingPagesKeepsTheTopRightCorner)
{
    openInspected();
    PropertiesEditor* shown = inspector();
    shown->move(600, 200);
    const QPoint topRight = shown->geometry().topRight();
    window->EditButton(1);
    EXPECT_EQ(shown->height(), 277);
    EXPECT_EQ(shown->geometry().topRight(), topRight);
    window->EditButton(2);
    EXPECT_EQ(shown->geometry().topRight(), topRight);
}

// On a screen 624 high the palette goes to 45 from the top, and from 625 on to 140, which is 25
// below the end of the information palette at 60 + 55 = 115. Across, it keeps 6 pixels from the
// right edge: 1280 - 210 - 6 = 1064.
TEST_F(PropertiesEditorTest, DefaultPlaceIsBelowTheInformationPaletteOnATallScreen)
{
    openInspected();
    auto* information = new Information(window->cardDocument());
    window->palettes().enrol(information);
    information->setGeometry(900, 60, 210, 55);
    const struct {
        int screenHeight, top;
    } cases[] = {{624, 45}, {625, 140}, {1024, 140}};
    for (const auto& c : cases) {
        Platform::overrides().mainScreenSize = QSize(1280, c.screenHeight);
        inspector()->DefaultPos();
        EXPECT_EQ(inspector()->geometry().topLeft(), QPoint(1280 - 210 - 6, c.top)) << c.screenHeight;
    }
    delete information;
}

TEST_F(PropertiesEditorTest, ItOpensWhereItClosedUnlessThatPlaceIsRefused)
{
    window = open(cardProject(1));
    // The saved place is read when the palette is made, so the one that came with the project has
    // to go before the first case.
    delete inspector();
    // The first place is used as it stands. The second is refused for its width of 31, and the
    // empty one gives no place, so both end at the default, 1280 - 216 = 1064 across and 45 down.
    // Only the position is taken over: the first text says 247 high, yet the palette is 283 when
    // it closes.
    const struct {
        QString saved;
        QPoint place;
    } cases[] = {{QStringLiteral("100,120,210,247"), {100, 120}}, {QStringLiteral("100,120,31,247"), {1280 - 216, 45}},
        {QString(), {1280 - 216, 45}}};
    for (const auto& c : cases) {
        testEditorSettings().PropPos = c.saved;
        QPointer<PropertiesEditor> made = &window->palettes().showProperties();
        EXPECT_EQ(made->geometry().topLeft(), c.place) << c.saved.toStdString();
        made->setGeometry(QRect(QPoint(300, 310), made->size()));
        made->close();
        EXPECT_EQ(testEditorSettings().PropPos, QStringLiteral("300,310,210,283"));
        // No event loop runs between the cases, so the deferred delete of the closed palette is
        // carried out here; the next case needs a newly made one that reads its own saved place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PropertiesEditorTest, SoundPopupsListTheProjectSoundsAndSelectByNameInAnyCase)
{
    ProjectPtr project = inspectorProject();
    auto twin = std::make_shared<QVSound>();
    twin->name = "BELL";
    project->Sounds.append(twin);
    openInspected(project);
    QComboBox* popup = inspector()->CARDSoundToPlay;
    // Rows 0 and 1 are "None" and a row without text, so the sounds start at row 2 in project
    // order: Bell 2, Drum 3, Wind 4, BELL 5. Of names that differ only in case the last one wins,
    // which is why "bell" gives 5 and not 2. An empty name selects "None", and a name not in the
    // list selects no row, -1.
    const struct {
        QByteArray name;
        int row;
    } cases[] = {{"", 0}, {"drum", 3}, {"Wind", 4}, {"bell", 5}, {"Gong", -1}};
    for (const auto& c : cases) {
        inspector()->BuildSound(popup, c.name);
        EXPECT_EQ(rows(popup),
            (QStringList{QStringLiteral("None"), QString(), QStringLiteral("Bell"), QStringLiteral("Drum"),
                QStringLiteral("Wind"), QStringLiteral("BELL")}));
        EXPECT_EQ(popup->currentIndex(), c.row) << c.name.toStdString();
    }
    // Filling a popup and setting its row from code is not a choice by the user, so it must
    // neither alter the project nor start a preview.
    EXPECT_FALSE(window->GetAltered());
    EXPECT_EQ(plays(), 0);
}

// The sound is kept by its name and not by its row: once the list has been replaced, Wind is
// looked up again and found at row 2, the first after the two fixed rows.
TEST_F(PropertiesEditorTest, RebuildingTheSoundsKeepsTheObjectsSoundWithoutAChange)
{
    openInspected();
    card1()->PlaySound = "Wind";
    // PlaySound was set on the card directly, so the card is loaded into the inspector again
    // before its list of sounds changes.
    window->CurrentCardSetup();
    window->cardDocument().project()->Sounds = OneBasedList<QVSoundPtr>();
    for (const char* name : {"Wind", "Rain"}) {
        auto sound = std::make_shared<QVSound>();
        sound->name = name;
        window->cardDocument().project()->Sounds.append(sound);
    }
    inspector()->UpdateSound();
    EXPECT_EQ(rows(inspector()->CARDSoundToPlay),
        (QStringList{QStringLiteral("None"), QString(), QStringLiteral("Wind"), QStringLiteral("Rain")}));
    EXPECT_EQ(inspector()->CARDSoundToPlay->currentIndex(), 2);
    EXPECT_EQ(inspector()->shownCard(), card1());
    EXPECT_TRUE(inspector()->CARDpauseSound->isEnabled());
    EXPECT_FALSE(window->GetAltered());
    EXPECT_EQ(plays(), 0);
}

// The sound popups of every page share one preview: a sound chosen stops the
// one before, whichever object chose it, and "None" stops it.
TEST_F(PropertiesEditorTest, ChosenSoundsPreviewOneAtATimeAndNoneStopsThePreview)
{
    openInspected();
    const auto button = [this] { window->GameButton(0)->click(); };
    const auto clickArea = [this] { window->EditClickArea(card1()->ClickAreas[2]); };
    const auto card = [] { choose("EditCardSetup"); };
    // The steps build on each other, as the preview carries over when another object is selected.
    // In step 6 "None" is chosen for the click area while the Bell chosen for the card in step 5
    // is sounding, and silence is expected.
    const struct {
        std::function<void()> select;
        QComboBox* PropertiesEditor::*popup;
        const char* row;
        QStringList sounding;
    } steps[] = {
        {button, &PropertiesEditor::BTNSoundToPlay, "Bell", {"Bell"}},
        {button, &PropertiesEditor::BTNSoundToPlay, "Drum", {"Drum"}},
        {button, &PropertiesEditor::BTNSoundToPlay, "None", {}},
        {clickArea, &PropertiesEditor::CAsoundToPlay, "Wind", {"Wind"}},
        {card, &PropertiesEditor::CARDSoundToPlay, "Bell", {"Bell"}},
        {clickArea, &PropertiesEditor::CAsoundToPlay, "None", {}},
        {card, &PropertiesEditor::CARDSoundToPlay, "Drum", {"Drum"}},
        {card, &PropertiesEditor::CARDSoundToPlay, "None", {}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << steps[i].row);
        steps[i].select();
        ASSERT_TRUE(chooseInPopup(inspector()->*steps[i].popup, QString::fromLatin1(steps[i].row)));
        EXPECT_EQ(sounding(), steps[i].sounding);
    }
    // The last choice for each of the three objects was "None", which is stored as an empty name
    // and not as the text of the row.
    EXPECT_EQ(card1()->Buttons[1]->PlaySound, QByteArray());
    EXPECT_EQ(card1()->ClickAreas[2]->playSound, QByteArray());
    EXPECT_EQ(card1()->PlaySound, QByteArray());
}
