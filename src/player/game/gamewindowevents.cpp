// Window, button and click-area events routed to the card's and the game's scripts.
#include "player/game/gamewindow.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "model/project/qvbutton.h"

namespace {

// The card event and the global event of one window event.
struct GameEvent {
    int card;
    int global;
};

constexpr GameEvent kKeyDown{2, 2};
constexpr GameEvent kMouseMove{3, 3};
constexpr GameEvent kMouseEnter{4, 4};
constexpr GameEvent kMouseExit{5, 5};
constexpr GameEvent kMouseDown{6, 6};
constexpr GameEvent kMouseUp{7, 7};
constexpr GameEvent kMoved{8, 8};
constexpr GameEvent kMouseDrag{15, 19};

// The global menu events of menu commands 0 to 2 (New, Open, Save).
constexpr int kMenuEvents[3] = {14, 15, 16};
constexpr int kQuitGame = 3;
constexpr int kAboutGame = 4;

// Runs a handler that shows its own failures at the given place and carries on.
template <typename Handler>
void reporting(const char* place, Handler handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QString::fromLatin1(place));
    }
}

} // namespace

bool GameWindow::runEventScripts(int cardEvent, int globalEvent)
{
    const QVCardPtr shown = CurrentCard();
    session_->ExecuteScript(shown ? shown->CompiledScripts[size_t(cardEvent)] : 0, CardLocation(session_->state.card, cardEvent), nullptr);
    if (!session_->state.Running)
        return false;
    session_->ExecuteScript(session_->GlobalScript(globalEvent), GlobalLocation(globalEvent), nullptr);
    return true;
}

bool GameWindow::Event_KeyDown(const QByteArray& key)
{
    if (session_->state.card <= 0)
        return false;
    session_->state.KeyDownKey = key;
    return runEventScripts(kKeyDown.card, kKeyDown.global);
}

void GameWindow::Event_MouseMove(int32_t, int32_t)
{
    reporting("GameWindow.MouseMove", [this] {
        if (session_->state.card >= 1)
            runEventScripts(kMouseMove.card, kMouseMove.global);
    });
}

void GameWindow::Event_MouseEnter()
{
    if (session_->state.card >= 1)
        runEventScripts(kMouseEnter.card, kMouseEnter.global);
}

void GameWindow::Event_MouseExit()
{
    if (session_->state.card >= 1)
        runEventScripts(kMouseExit.card, kMouseExit.global);
}

void GameWindow::Event_Moved()
{
    reporting("GameWindow.Moved", [this] {
        if (session_->state.card >= 1 && mayDoMoved_)
            runEventScripts(kMoved.card, kMoved.global);
    });
}

void GameWindow::Event_MouseDrag(int32_t, int32_t)
{
    reporting("GameWindow.MouseDrag", [this] {
        if (currentCA_)
            refreshCanvas();
        else if (session_->state.card >= 1)
            runEventScripts(kMouseDrag.card, kMouseDrag.global);
    });
}

QPoint GameWindow::cardPoint(int32_t x, int32_t y) const
{
    // The card canvas sits at (5, 5) in the layouts with buttons.
    if (windowSize() < 4)
        return QPoint(x - 5, y - 5);
    return QPoint(x, y);
}

bool GameWindow::Event_MouseDown(int32_t x, int32_t y)
{
    const GameSession::Hold hold(*session_);
    if (session_->state.card <= 0)
        return false;
    const QPoint at = cardPoint(x, y);
    // The count is read again at every pass: a yield may change the card.
    for (int32_t i = 1;; ++i) {
        const QVCardPtr shown = CurrentCard();
        if (!shown || i > shown->ClickAreaCount())
            break;
        const QVClickAreaPtr area = shown->ClickAreas[i];
        if (area && area->enabled && area->InBounds(at.x(), at.y())) {
            if (area->DoOnDown) {
                HandleCA(area);
                return false;
            }
            currentCA_ = area;
            refreshCanvas();
            return true;
        }
        Framework::yield();
    }
    runEventScripts(kMouseDown.card, kMouseDown.global);
    return session_->state.Running;
}

void GameWindow::Event_MouseUp(int32_t x, int32_t y)
{
    const QPoint at = cardPoint(x, y);
    if (const QVClickAreaPtr pressed = currentCA_; pressed && pressed->InBounds(at.x(), at.y())) {
        // The area keeps its pressed look while its actions run.
        HandleCA(pressed);
        if (!session_->state.Running)
            return;
        currentCA_ = nullptr;
        refreshCanvas();
    } else {
        runEventScripts(kMouseUp.card, kMouseUp.global);
        if (!session_->state.Running)
            return;
    }
    currentCA_ = nullptr;
}

void GameWindow::HandleCA(const QVClickAreaPtr& area)
{
    const GameSession::Hold hold(*session_);
    const QVClickAreaPtr held = area;
    session_->state.ClickNum = held->clicknum;
    // The card of the moment: the menu command's script may change it.
    const auto location = [&] { return RunLocation(ScriptLocation::CardClickArea(session_->state.card, held->clicknum)); };
    if (held->dothemenu)
        HandleDoMenu(held->domenu);
    if (!held->playSound.isEmpty()) {
        session_->PlaySound(held->playSound, held->SoundWaitFinished, location());
        if (held->soundlooping && !held->SoundWaitFinished)
            session_->LoopSound(session_->GetSound(held->playSound));
    }
    session_->ExecuteScript(held->CompiledScript, location(), nullptr);
    if (session_->state.Running && held->gotocard >= 1 && held->gotocard <= setup().project->Settings.numcards)
        session_->ChangeCard(held->gotocard);
}

void GameWindow::GameButton_Action(int index)
{
    const GameSession::Hold hold(*session_);
    reporting("GameWindow.GameButton.Action", [this, index] {
        const QVCardPtr shown = CurrentCard();
        if (!shown || index + 1 > shown->Buttons.count())
            return;
        // The button taken here is used throughout, also when its script changes the card.
        const QVButtonPtr button = shown->Buttons[index + 1];
        const auto location = [&] { return RunLocation(ScriptLocation::CardButton(session_->state.card, index + 1)); };
        if (button->DoTheMenu)
            HandleDoMenu(button->Domenu);
        if (!button->PlaySound.isEmpty()) {
            session_->PlaySound(button->PlaySound, button->SoundWaitFinished, location());
            if (button->soundlooping && !button->SoundWaitFinished)
                session_->LoopSound(session_->GetSound(button->PlaySound));
        }
        session_->ExecuteScript(button->CompiledScript, location(), nullptr);
        if (session_->state.Running && button->GoToCard >= 1 && button->GoToCard <= setup().project->Settings.numcards)
            session_->ChangeCard(button->GoToCard);
    });
}

void GameWindow::HandleDoMenu(int32_t code)
{
    if (code >= 0 && code < 3) {
        session_->ExecuteScript(session_->GlobalScript(kMenuEvents[code]), GlobalLocation(kMenuEvents[code]), nullptr);
    } else if (code == kQuitGame) {
        session_->CloseUpGame(true);
    } else if (code == kAboutGame) {
        AboutWindow();
    }
}
