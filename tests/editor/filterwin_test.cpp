#include "editor/effects/filterwin.h"
#include "editor/testeditorsettings.h"
#include "editor/effects/picturepreview.h"
#include "effectsfixture.h"
#include "framework/windows/menuhandlers.h"
#include "support/openwindow.h"

#include <QSlider>
#include <QTest>

namespace {

FilterWin* openFilter(int type)
{
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("GFXFilter"), type));
    return existingWindow<FilterWin>();
}

TEST_F(EffectsTest, EachFilterItemOpensTheDialogWithItsTitleAndRange)
{
    openWithPicture(300, 200, pattern);
    struct {
        int type;
        const char* title;
        int minimum, maximum;
    } filters[] = {{0, "Lighten", 0, 255}, {1, "Darken", 0, 255}, {2, "Blur", 0, 16},  {3, "Fracture", 0, 16},
                   {4, "Pixellize", 1, 24}, {5, "Noise", 0, 128}, {6, "Bevel", 0, 16}};
    for (const auto& f : filters) {
        FilterWin* dialog = openFilter(f.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(f.title));
        EXPECT_EQ(dialog->Slider1->minimum(), f.minimum) << f.title;
        EXPECT_EQ(dialog->Slider1->maximum(), f.maximum) << f.title;
        EXPECT_EQ(dialog->Slider1->value(), f.minimum) << f.title;
        EXPECT_TRUE(dialog->isModal());
        dialog->PushButton2->click();
        ASSERT_TRUE(gone<FilterWin>());
    }
}

TEST_F(EffectsTest, TheFilterPreviewShowsTheMiddleOfTheCardPictureAtItsOwnSize)
{
    openWithPicture(640, 480, pattern);
    FilterWin* dialog = openFilter(2);
    EXPECT_EQ(dialog->size(), QSize(355, 220));
    EXPECT_EQ(dialog->Canvas1->size(), QSize(230, 150));
    ASSERT_EQ(dialog->Canvas1->picture(), dialog->np);
    // The canvas's (0, 0) shows the card's (205, 165).
    EXPECT_EQ(dialog->np->Pixel(0, 0), pattern(205, 165) | 0xFF000000u);
    EXPECT_EQ(dialog->np->Pixel(229, 149), pattern(434, 314) | 0xFF000000u);
}

TEST_F(EffectsTest, AtFullSizeTheFilterDialogShowsTheWholePictureCentredAcross)
{
    testEditorSettings().filterFull = true;
    openWithPicture(640, 480, pattern);
    FilterWin* dialog = openFilter(6);
    EXPECT_EQ(dialog->size(), QSize(765, 550));
    EXPECT_EQ(dialog->geometry().x(), 257); // 1280 / 2 - 765 / 2, truncated
    EXPECT_EQ(dialog->Canvas1->size(), QSize(640, 480));
    EXPECT_EQ(dialog->maximumSize(), QSize(765, 550));
}

TEST_F(EffectsTest, TheSliderFiltersThePreviewOnlyAndResizingRebuildsIt)
{
    MainWin* window = openWithPicture(640, 480, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    const QImage before = card->image().copy();
    FilterWin* dialog = openFilter(1);
    dialog->Slider1->setValue(255);
    EXPECT_EQ(dialog->Canvas1->picture(), dialog->CurPic);
    EXPECT_NE(dialog->CurPic, dialog->np);
    EXPECT_TRUE(solid(dialog->CurPic, Qt::black));

    dialog->resize(400, 300);
    EXPECT_EQ(dialog->np->Width(), 275);
    EXPECT_EQ(dialog->np->Height(), 230);
    EXPECT_EQ(dialog->CurPic->Width(), 275);
    EXPECT_TRUE(solid(dialog->CurPic, Qt::black));

    EXPECT_EQ(window->CurrentCard()->Picture, card);
    EXPECT_EQ(card->image(), before);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(EffectsTest, FilterOkReplacesTheCardPictureAndKeepsTheOldOneForUndo)
{
    MainWin* window = openWithPicture(300, 200, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    FilterWin* dialog = openFilter(1);
    dialog->Slider1->setValue(255);
    dialog->PushButton1->click();
    EXPECT_TRUE(gone<FilterWin>());
    const PicturePtr now = window->CurrentCard()->Picture;
    EXPECT_NE(now, card);
    EXPECT_EQ(now->Width(), 300);
    EXPECT_TRUE(solid(now, Qt::black));
    EXPECT_EQ(window->cardDocument().undoPicture(), card);
    EXPECT_TRUE(window->GetAltered());
    // Edit > Undo puts the former picture back.
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("EditUndo")));
    EXPECT_EQ(window->CurrentCard()->Picture, card);
}

TEST_F(EffectsTest, FilterOkWithoutAChangeOrAfterAFailureLeavesTheProjectAlone)
{
    MainWin* window = openWithPicture(300, 200, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    for (int type : {0, 4}) { // at the lowest value
        openFilter(type)->PushButton1->click();
        ASSERT_TRUE(gone<FilterWin>());
    }
    EXPECT_EQ(window->CurrentCard()->Picture, card);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());

    card->image() = QImage(); // no pixels to filter
    FilterWin* dialog = openFilter(2);
    dialog->Slider1->setValue(3);
    dialog->PushButton1->click();
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral(
        "An unexpected error occured while trying to complete the graphics filter.\n\n"
        "Please allocate more memory to Viririv and try again.")});
    EXPECT_EQ(window->CurrentCard()->Picture, card);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(EffectsTest, FilterCancelChangesNothing)
{
    MainWin* window = openWithPicture(300, 200, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    FilterWin* dialog = openFilter(6);
    dialog->Slider1->setValue(9);
    dialog->PushButton2->click();
    EXPECT_TRUE(gone<FilterWin>());
    EXPECT_EQ(window->CurrentCard()->Picture, card);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(EffectsTest, ReturnPressesOkAndEscapeCancelsFromTheSlider)
{
    MainWin* window = openWithPicture(300, 200, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    FilterWin* dialog = openFilter(6);
    dialog->Slider1->setValue(4);
    QTest::keyClick(dialog->Slider1, Qt::Key_Escape);
    ASSERT_TRUE(gone<FilterWin>());
    EXPECT_EQ(window->CurrentCard()->Picture, card);

    dialog = openFilter(6);
    dialog->Slider1->setValue(4);
    QTest::keyClick(dialog->Slider1, Qt::Key_Return);
    ASSERT_TRUE(gone<FilterWin>());
    EXPECT_NE(window->CurrentCard()->Picture, card);
    EXPECT_EQ(window->cardDocument().undoPicture(), card);
}

} // namespace
