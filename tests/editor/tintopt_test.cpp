/*
 * Checks the tint dialog, opened by its menu command on a card with a picture. The dialog keeps an
 * untinted preview, np, and the picture on show, curpic, which is made from the colour bc and the
 * strength on the slider and has to follow both as well as the dialog's size. OK carries the tint
 * over to the whole card picture and keeps the old picture for undo. OK at strength 0 and Cancel
 * both leave the card alone.
 */
#include "editor/effects/picturepreview.h"
#include "editor/testeditorsettings.h"
#include "editor/effects/tintopt.h"
#include "effectsfixture.h"
#include "framework/windows/menuhandlers.h"
#include "support/openwindow.h"

#include <QFrame>
#include <QRadioButton>
#include <QSlider>

namespace {

// Goes through the menu command instead of constructing the dialog, so the command's handler is
// tested too. The result is null if no dialog opened.
TintOpt* openTint()
{
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("tnt")));
    return existingWindow<TintOpt>();
}

// The colour in force is displayed as the background of line1, so it is read from that frame's
// palette.
QColor swatch(const TintOpt& dialog)
{
    return dialog.line1->palette().color(QPalette::Window);
}

TEST_F(EffectsTest, TintOpensOnRedAtNothingWithAnUntintedPreview)
{
    openWithPicture(640, 480, pattern);
    TintOpt* dialog = openTint();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tint"));
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->size(), QSize(355, 250));
    EXPECT_EQ(dialog->Canvas1->size(), QSize(230, 150));
    // The dialog may grow until the preview shows the whole picture: 355 + (640 - 230) = 765 wide
    // and 250 + (480 - 150) = 580 high.
    EXPECT_EQ(dialog->maximumSize(), QSize(765, 580));
    EXPECT_TRUE(dialog->TintColors[0]->isChecked());
    EXPECT_EQ(dialog->bc, QColor(255, 0, 0));
    EXPECT_EQ(swatch(*dialog), QColor(255, 0, 0));
    EXPECT_EQ(dialog->PreviousChoice, 0);
    EXPECT_EQ(dialog->Slider1->value(), 0);
    // At strength 0 the picture on show is the untinted preview itself, not an equal copy.
    EXPECT_EQ(dialog->curpic, dialog->np);
    EXPECT_EQ(dialog->Canvas1->picture(), dialog->np);
    // The preview is cut from the middle of the picture, so its first pixel is (640 - 230) / 2 =
    // 205 across and (480 - 150) / 2 = 165 down. The mask makes the expected pixel opaque.
    EXPECT_EQ(dialog->np->Pixel(0, 0), pattern(205, 165) | 0xFF000000u);
}

TEST_F(EffectsTest, TintPreviewFollowsTheSliderTheColourAndTheSize)
{
    testEditorSettings().filterFull = true;
    openWithPicture(300, 200, pattern);
    TintOpt* dialog = openTint();
    EXPECT_EQ(dialog->Canvas1->size(), QSize(300, 200));
    // At 255 the tint replaces the picture's colours completely, so a patterned picture has to
    // come out in one solid colour.
    dialog->Slider1->setValue(255);
    EXPECT_TRUE(solid(dialog->curpic, QColor(255, 0, 0)));
    dialog->TintColors[1]->click();
    EXPECT_EQ(dialog->PreviousChoice, 1);
    EXPECT_EQ(swatch(*dialog), QColor(0, 255, 0));
    EXPECT_TRUE(solid(dialog->Canvas1->picture(), QColor(0, 255, 0)));
    // The dialog is 355 - 230 = 125 wider and 250 - 150 = 100 higher than its preview, so 350 by
    // 300 leaves 225 by 200. The strength and colour chosen before must still apply to the new
    // preview.
    dialog->resize(350, 300);
    EXPECT_EQ(dialog->np->Width(), 225);
    EXPECT_EQ(dialog->curpic->Height(), 200);
    EXPECT_TRUE(solid(dialog->curpic, QColor(0, 255, 0)));
}

TEST_F(EffectsTest, CancellingThePickerKeepsTheColourInForce)
{
    openWithPicture(300, 200, pattern);
    TintOpt* dialog = openTint();
    dialog->Slider1->setValue(100);
    dialog->TintColors[1]->click();
    // Kept to compare pointers later: a cancelled picker must not even make an equal preview
    // again, while a colour that was picked must make a new one.
    const PicturePtr shown = dialog->curpic;
    // An empty answer stands for Cancel. The button clicked must then give the mark back to the
    // one chosen before it, TintColors[1].
    dialogs().answerColor(std::nullopt);
    dialog->TintColors[3]->click();
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Select a tint color:")});
    EXPECT_TRUE(dialog->TintColors[1]->isChecked());
    EXPECT_FALSE(dialog->TintColors[3]->isChecked());
    EXPECT_EQ(dialog->bc, QColor(0, 255, 0));
    EXPECT_EQ(swatch(*dialog), QColor(0, 255, 0));
    EXPECT_EQ(dialog->curpic, shown);
    EXPECT_EQ(dialog->PreviousChoice, 1);

    dialogs().answerColor(QColor(10, 20, 30));
    dialog->TintColors[3]->click();
    EXPECT_EQ(dialog->bc, QColor(10, 20, 30));
    EXPECT_EQ(swatch(*dialog), QColor(10, 20, 30));
    EXPECT_EQ(dialog->PreviousChoice, 3);
    EXPECT_NE(dialog->curpic, shown);
}

TEST_F(EffectsTest, TintOkTintsTheWholeCardPictureAndKeepsTheOldOneForUndo)
{
    MainWin* window = openWithPicture(640, 480, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    TintOpt* dialog = openTint();
    dialog->TintColors[2]->click();
    dialog->Slider1->setValue(255);
    dialog->PushButton1->click();
    EXPECT_TRUE(gone<TintOpt>());
    const PicturePtr now = window->CurrentCard()->Picture;
    EXPECT_NE(now, card);
    EXPECT_EQ(now->Width(), 640);
    EXPECT_TRUE(solid(now, QColor(0, 0, 255)));
    EXPECT_EQ(window->cardDocument().undoPicture(), card);
    EXPECT_TRUE(window->GetAltered());
}

TEST_F(EffectsTest, TintOkAtNothingAndCancelLeaveTheProjectAlone)
{
    MainWin* window = openWithPicture(300, 200, pattern);
    const PicturePtr card = window->CurrentCard()->Picture;
    // The slider is still at 0 here, so OK has nothing to apply. The card must keep the very same
    // picture object, and nothing may be stored for undo.
    openTint()->PushButton1->click();
    ASSERT_TRUE(gone<TintOpt>());
    TintOpt* dialog = openTint();
    dialog->Slider1->setValue(200);
    dialog->PushButton2->click();
    ASSERT_TRUE(gone<TintOpt>());
    EXPECT_EQ(window->CurrentCard()->Picture, card);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

} // namespace
