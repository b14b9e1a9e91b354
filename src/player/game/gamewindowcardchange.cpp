// Card change on the game window: leaving the old card, laying out and opening the new one, the buttons.
#include "player/game/gamewindow.h"

#include "framework/core/framework.h"
#include "framework/core/timer.h"
#include "gl/vxglcanvas.h"
#include "model/project/gamemethods.h"
#include "model/rtf/rtfreader.h"
#include "model/project/styledtextdocument.h"
#include "player/game/gametextfield.h"
#include "player/game/posesspushbutton.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {

// The event number of Open Card: it picks the script in the card's CompiledScripts and names the
// event in the CardLocation passed with it.
constexpr int kOpenCard = 0;
constexpr int kGlobalPaint = 20;

} // namespace

// ShowCard undoes this: until it sets MayDrawpicture again, DrawPicture returns at once, so a
// repaint between two cards draws nothing.
void GameWindow::LeaveCard()
{
    gameField_->setReadOnly(true);
    editFix_ = 0;
    MayDrawpicture = false;
}

// Needs the session's current card to be set already, since it is used without a null test. The
// canvas size comes before MakeNewScrap, which compares against it, and all layout comes before
// the window is shown and painted. Sounds and scripts can end the run, so Running is tested again
// before going on.
void GameWindow::ShowCard(bool firstCard)
{
    const QVCardPtr shown = CurrentCard();
    // The yields of the layout run timers and input, but paint no half-laid-out card.
    content_->setUpdatesEnabled(false);
    // Covers an exception in the layout, which would otherwise leave the content area frozen; the
    // normal path turns updates on itself and dismisses the guard.
    auto updatesBack = qScopeGuard([this] { content_->setUpdatesEnabled(true); });
    FixButtons(shown->NumButtons);

    const int32_t code = windowSize();
    const int32_t widthOffset = GameMethods::GetWidthOffset(code);
    const bool fixedSize = code > 3;
    // With a width offset of 0 and a code up to 3, a wide canvas is 540 across and covers x 5 to
    // 544, just inside the frame that Event_Paint draws from 4 to 545. A narrow one is 267 across
    // and covers 5 to 271, inside the frame from 4 to 272.
    if (shown->WidePicture) {
        pictureWidth_ = (fixedSize ? 550 : 540) + 2 * widthOffset;
        // The field's y doubles as the mark that it is put away: the branch below restores it only
        // when y is not 6, so -500 here is what brings it back on the next narrow card.
        gameField_->move(gameField_->x(), -500);
        gameField_->setEnabled(false);
        gameField_->setVisible(false);
    } else {
        pictureWidth_ = 267 + widthOffset;
        if (gameField_->y() != 6) {
            gameField_->move(gameField_->x(), 6);
            gameField_->setEnabled(true);
            gameField_->setVisible(true);
        }
    }
    // Codes above 3 have no frames, so the canvas starts at the corner. The others leave 5 pixels
    // for them, which DrawPicture subtracts from the mouse position.
    if (fixedSize)
        VXGLCanvas1->setGeometry(0, 0, pictureWidth_, pictureHeight_);
    else
        VXGLCanvas1->setGeometry(5, 5, pictureWidth_, pictureHeight_);
    MakeNewScrap();

    if (BackColor() != shown->BGColor) {
        QPalette palette = content_->palette();
        palette.setColor(QPalette::Window, shown->BGColor);
        content_->setPalette(palette);
        content_->update();
    }
    DrawBoxes();

    // The least of the three counts, so neither list is overrun: a card that says 6 but holds 4
    // buttons fills 4. Buttons counts from 1 and gameButton_ from 0, so Buttons[1] goes to
    // gameButton_[0].
    const int buttons = qMin(qMin(shown->NumButtons, int32_t(ButtonCount)), shown->Buttons.count());
    for (int i = 1; i <= buttons; ++i) {
        PosessPushButton(*shown->Buttons[i], *gameButton_[size_t(i - 1)], false);
        Framework::yield();
    }
    if (!shown->WidePicture)
        placeCardText(*shown);

    setWindowTitle(setup().gameName + QStringLiteral(" - Card ") + QString::number(session_->state.card));
    // Qt repaints a widget when its updates are enabled again, so the update requests made during
    // the layout are not lost.
    content_->setUpdatesEnabled(true);
    updatesBack.dismiss();
    // Must be read before show(), which makes the window visible.
    const bool opening = !isVisible();
    show();
    // Where no window manager runs, nothing else gives an opening window the keyboard.
    if (opening) {
        raise();
        activateWindow();
    }

    // The first paint shows the card without its own Paint script; the global Paint script may
    // already run in it.
    MayDrawpicture = true;
    mayCallPaintEvent = false;
    // With no script and no sound before the second paint, nothing could
    // see this one: it would be painted over before it reached the screen.
    const bool seen = !shown->PlaySound.isEmpty() || session_->GlobalScript(kGlobalPaint) > 0
                      || (!firstCard && shown->CompiledScripts[kOpenCard] > 0);
    if (seen)
        refreshCanvas();
    mayCallPaintEvent = true;
    // The global Paint script run by that refresh may have ended the run.
    if (!session_->state.Running)
        return;

    if (!shown->PlaySound.isEmpty()) {
        session_->PlaySound(shown->PlaySound, shown->SoundWaitFinished, CardLocation(session_->state.card, kOpenCard));
        // Only a sound that is not waited for can loop here; a waited one has already been played
        // when the call returns.
        if (shown->SoundLooping && !shown->SoundWaitFinished)
            session_->LoopSound(session_->GetSound(shown->PlaySound));
    }

    // On the first card the opening is left to scriptTimer_, a single shot, so this call returns
    // without running Open Card.
    if (firstCard) {
        scriptTimer_->setMode(Timer::Mode::Single);
    } else {
        session_->ExecuteScript(shown->CompiledScripts[kOpenCard], CardLocation(session_->state.card, kOpenCard),
                      nullptr);
        if (!session_->state.Running)
            return;
    }
    // The second paint shows what the Open Card script changed and is the first in which the
    // card's Paint script may run.
    refreshCanvas();
}

void GameWindow::placeCardText(const QVCard& card)
{
    StyledTextDocument::toDocument(RtfReader::read(card.RTFText), *gameField_->document());
    // Puts the insertion point and the view back at the top, wherever the previous card's text had
    // left them.
    gameField_->setSelection(0, 0);
    gameField_->setScrollPosition(0);
}

// Works in two steps: all eight buttons go to a grid of two rows of four, then the counts with a
// case of their own hide the surplus and recentre the rest. It shows no button, it only hides and
// moves.
void GameWindow::FixButtons(int32_t count)
{
    const int32_t code = windowSize();
    if (code > 3)
        return;
    const int32_t wo = GameMethods::GetWidthOffset(code);
    const int32_t ho = GameMethods::GetHeightOffset(code);
    const int32_t upper = ho + 303;
    const int32_t lower = ho + 333;
    static constexpr int32_t kLefts[4] = {5, 142, 279, 416};

    for (int i = 0; i < ButtonCount; ++i) {
        // Button 5, for example, falls in column 1 of the lower row: x is wo + 142, y is ho + 333.
        gameButton_[size_t(i)]->move(wo + kLefts[i % 4], i < 4 ? upper : lower);
        Framework::yield();
    }
    setHeight(count != 0 ? ho + 361 : ho + 301);

    auto hide = [this](int from, int to) {
        for (int i = from; i <= to; ++i) {
            gameButton_[size_t(i)]->setVisible(false);
            Framework::yield();
        }
    };
    auto place = [this, wo](int index, int32_t left, int32_t top) {
        gameButton_[size_t(index)]->move(wo + left, top);
    };
    // Keeps the row that the grid loop gave the button, so it must run after that loop.
    auto placeLeft = [this, wo](int index, int32_t left) {
        QPushButton* button = gameButton_[size_t(index)];
        button->move(wo + left, button->y());
    };

    switch (count) {
    // Nothing needs hiding: the content ends at ho + 301, above the upper row at ho + 303.
    case 0:
        break;
    case 2:
        hide(2, 7);
        placeLeft(0, 142);
        placeLeft(1, 279);
        break;
    case 3:
        hide(3, 7);
        placeLeft(0, 70);
        placeLeft(1, 210);
        placeLeft(2, 350);
        place(3, kLefts[3], lower);
        break;
    // One button centred above three: button 0 stays in the upper row, and 1 to 3 leave it for the
    // lower one.
    case 4:
        hide(6, 7);
        placeLeft(0, 210);
        place(1, 70, lower);
        place(2, 210, lower);
        place(3, 350, lower);
        hide(4, 5);
        break;
    // Two rows of three. Button 3 is the only one that changes rows, because the grid had put it
    // at the end of the upper row.
    case 6:
        hide(6, 7);
        placeLeft(0, 70);
        placeLeft(1, 210);
        placeLeft(2, 350);
        place(3, 70, lower);
        placeLeft(4, 210);
        placeLeft(5, 350);
        break;
    default:
        break;
    }
}
