/*
 * Checks how a running game window turns pointer, key, enter, exit, move, button and menu events
 * into script runs. A test puts the window on a card by writing the session state, sends events
 * straight to the window or as Qt events to its widgets, then compares the script locations in
 * executor.calls with the expected order. Actions stored in executor.actions under a script number
 * run when that script does, so a test can note the number or end the run from inside a script.
 * Cards must be given their areas and buttons before the events are sent.
 */
#include "gamefixture.h"

#include "gl/vxglcanvas.h"
#include "model/project/qvbutton.h"
#include "player/game/gametextfield.h"
#include "support/openwindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>

namespace {

// The game on card `shown`, running, without showing a card (the card
// change has tests of its own).
class GameEvents : public GameFixture {
protected:
    // start() has to come first because it provides the window whose session is changed here.
    // Writing the card number straight into the state runs no open or close scripts, so
    // executor.calls holds only what the test's own events cause. Moved events are let through as
    // well; a test that wants them held back must turn them off after this call.
    GameWindow* onCard(int shown)
    {
        start();
        window->session().state.card = shown;
        window->setMayDoMoved(true);
        return window;
    }

    // Records the script numbers run, in order.
    void recordNumbers(std::initializer_list<uint32_t> scripts)
    {
        // The script number is captured by value because the action runs long after the loop
        // variable is gone. An action stays in place until its number is assigned again.
        for (uint32_t script : scripts)
            executor.actions[script] = [this, script](VXGLGraphics*) { numbers.push_back(script); };
    }

    // Builds an area in canvas coordinates and adds it to the end of the card's list. The number
    // is read after the append, so the first area gets 1, which is also its index in ClickAreas.
    QVClickAreaPtr addArea(int card, int left, int top, int width, int height, bool enabled = true)
    {
        auto area = std::make_shared<QVClickArea>();
        area->left = left;
        area->top = top;
        area->width = width;
        area->height = height;
        area->enabled = enabled;
        cardAt(card).ClickAreas.append(area);
        area->clicknum = cardAt(card).ClickAreaCount();
        // Areas get scripts from 5001 up and buttons 6001 to 6008, so the two kinds don't share a
        // number in these small projects.
        area->CompiledScript = uint32_t(5000 + area->clicknum);
        return area;
    }

    // Card button k (1 to 8), with a script of its own.
    QVButtonPtr button(int card, int k)
    {
        // Buttons is indexed from 1 here while GameButton_Action counts from 0, so button(1, 2) is
        // the one that GameButton_Action(1) presses.
        const QVButtonPtr found = cardAt(card).Buttons[k];
        found->CompiledScript = uint32_t(6000 + k);
        return found;
    }

    // Filled by the actions from recordNumbers. It shows which compiled script ran, where
    // executor.calls shows only the location it ran under.
    std::vector<uint32_t> numbers;
};

// One event with the number of its script on the card and in the global list. The two are kept
// apart because they can differ: Mouse Drag is 15 on a card but 19 globally.
struct EventCase {
    // Spliced into both expected locations, so it must match the wording the window uses, as in
    // "Card 2, Key Down Event".
    const char* name;
    int cardEvent;
    int globalEvent;
    std::function<void(GameWindow&)> send;
};

TEST_F(GameEvents, EachEventRunsTheCardScriptThenTheGlobalScript)
{
    const EventCase cases[] = {
        {"Key Down", 2, 2, [](GameWindow& w) { EXPECT_TRUE(w.Event_KeyDown("k")); }},
        {"Mouse Move", 3, 3, [](GameWindow& w) { w.Event_MouseMove(1, 1); }},
        {"Mouse Enter", 4, 4, [](GameWindow& w) { w.Event_MouseEnter(); }},
        {"Mouse Exit", 5, 5, [](GameWindow& w) { w.Event_MouseExit(); }},
        {"Mouse Down", 6, 6, [](GameWindow& w) { EXPECT_TRUE(w.Event_MouseDown(1, 1)); }},
        {"Mouse Up", 7, 7, [](GameWindow& w) { w.Event_MouseUp(1, 1); }},
        {"Moved", 8, 8, [](GameWindow& w) { w.Event_Moved(); }},
        {"Mouse Drag", 15, 19, [](GameWindow& w) { w.Event_MouseDrag(1, 1); }},
    };
    onCard(2);
    for (const EventCase& event : cases) {
        SCOPED_TRACE(event.name);
        // Both records are emptied for each case, since one window serves the whole table and
        // would otherwise carry earlier runs along.
        executor.calls.clear();
        numbers.clear();
        recordNumbers({cardScript(2, event.cardEvent), globalScript(event.globalEvent)});
        event.send(*window);
        EXPECT_EQ(executor.calls, QStringList({QStringLiteral("Card 2, %1 Event").arg(event.name),
                                               QStringLiteral("Global %1 Event").arg(event.name)}));
        // The locations alone would not notice a wrong script run under the right name, so the
        // numbers are compared too, card script first.
        EXPECT_EQ(numbers, std::vector<uint32_t>({cardScript(2, event.cardEvent), globalScript(event.globalEvent)}));
    }
    // The key comes from the first case; the pointer and move events sent after it leave it in
    // place.
    EXPECT_EQ(window->session().state.KeyDownKey, QByteArray("k"));
}

TEST_F(GameEvents, BeforeTheFirstCardNoEventRunsAScript)
{
    // Card 0 means no card is shown yet. onCard also lets Moved through, so the missing card is
    // what has to stop that event here.
    onCard(0);
    EXPECT_FALSE(window->Event_KeyDown("k"));
    EXPECT_FALSE(window->Event_MouseDown(10, 10));
    window->Event_MouseMove(1, 1);
    window->Event_MouseEnter();
    window->Event_MouseExit();
    window->Event_MouseDrag(1, 1);
    window->Event_Moved();
    EXPECT_TRUE(executor.calls.isEmpty());
    // A refused key is not stored either, so a later script can't read a key pressed before the
    // first card.
    EXPECT_TRUE(window->session().state.KeyDownKey.isEmpty());
}

TEST_F(GameEvents, MovedWaitsForTheFirstCardToBeShown)
{
    onCard(1);
    // This must follow onCard, which sets the flag to true. Card 1 is already current, so the flag
    // is the one thing holding the event back.
    window->setMayDoMoved(false);
    window->Event_Moved();
    EXPECT_TRUE(executor.calls.isEmpty());
}

TEST_F(GameEvents, ACardScriptThatEndsTheRunSuppressesTheGlobalScript)
{
    onCard(1);
    // Events 2 and 6 are the card's Key Down and Mouse Down scripts; each ends the run from
    // within, as a script that quits the game would.
    for (int event : {2, 6})
        executor.actions[cardScript(1, event)] = [this](VXGLGraphics*) { window->session().state.Running = false; };
    EXPECT_FALSE(window->Event_KeyDown("q"));
    // The key script has just ended the run, so it is switched on again by hand to give the press
    // a running game of its own.
    window->session().state.Running = true;
    // False tells the caller that the event was not taken, even though the card script did run.
    EXPECT_FALSE(window->Event_MouseDown(1, 1));
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Key Down Event", "Card 1, Mouse Down Event"}));
}

// Areas on card 1, in list order: 1 at (10,10) 20x20; 2 disabled at the same
// place; 3 at (20,20) 20x20, overlapping 1; 4 disabled at (100,100) alone.
struct PressCase {
    int32_t code;
    int x, y;           // window point
    int pressedArea;    // 0: no area takes it
};

// Joins the helpers of GameEvents with the parameter interface, so every PressCase runs as a
// separate test with its own window and areas.
class ClickAreaPress : public GameEvents, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ClickAreaPress, TheFirstEnabledAreaStrictlyContainingThePointTakesIt)
{
    // The size code decides where the canvas sits, so it is set before onCard starts the game.
    setup.project->Settings.WindowSize = GetParam().code;
    addArea(1, 10, 10, 20, 20);
    addArea(1, 10, 10, 20, 20, false);
    addArea(1, 20, 20, 20, 20);
    addArea(1, 100, 100, 20, 20, false);
    onCard(1);
    const bool taken = window->Event_MouseDown(GetParam().x, GetParam().y);
    // The press is accepted whether or not an area takes it, so the result can't tell the two
    // apart; CurrentCA and the calls do that.
    EXPECT_TRUE(taken);
    if (GetParam().pressedArea == 0) {
        EXPECT_EQ(window->CurrentCA(), nullptr);
        EXPECT_EQ(executor.calls, QStringList({"Card 1, Mouse Down Event", "Global Mouse Down Event"}));
    } else {
        EXPECT_EQ(window->CurrentCA(), cardAt(1).ClickAreas[GetParam().pressedArea]);
        // An area that takes the press holds back both Mouse Down scripts, and its own script
        // waits for the release.
        EXPECT_TRUE(executor.calls.isEmpty());
    }
}

// The edges are excluded, and the earlier area wins an overlap. With code 1, window x 15 is canvas
// 10, the left edge of area 1, so nothing takes it. Window (34, 34) is canvas (29, 29), inside
// areas 1 and 3, and goes to 1. At (35, 30) the canvas x is 30, the right edge of area 1, so area
// 3 gets it. (110, 110) is canvas (105, 105), inside only the disabled area 4.
INSTANTIATE_TEST_SUITE_P(
    Points, ClickAreaPress,
    ::testing::Values(
        // Window size codes 0 to 3: the canvas sits at (5, 5).
        PressCase{1, 16, 16, 1}, PressCase{1, 15, 16, 0}, PressCase{1, 34, 34, 1}, PressCase{1, 35, 30, 3},
        PressCase{1, 30, 30, 1}, PressCase{1, 44, 44, 3}, PressCase{1, 45, 44, 0}, PressCase{1, 110, 110, 0},
        PressCase{0, 16, 16, 1}, PressCase{3, 15, 16, 0},
        // Codes 4 to 9: the canvas sits at (0, 0).
        PressCase{4, 11, 11, 1}, PressCase{4, 10, 11, 0}, PressCase{9, 39, 39, 3}, PressCase{9, 40, 39, 0},
        PressCase{6, 29, 29, 1}));

TEST_F(GameEvents, ReleasingInsideThePressedAreaRunsItsActions)
{
    const QVClickAreaPtr area = addArea(1, 10, 10, 20, 20);
    // The drag below passes over this second area, at canvas (55, 55), to show that it doesn't
    // take over a press begun in the first.
    addArea(1, 50, 50, 20, 20);
    onCard(1);
    ASSERT_TRUE(window->Event_MouseDown(20, 20));
    // Dragging while pressed repaints and runs no Mouse Drag script.
    window->Event_MouseDrag(60, 60);
    EXPECT_TRUE(executor.calls.isEmpty());
    // Canvas (25, 25) is not the pressed point but is still inside the area, and that is enough
    // for its actions to run.
    window->Event_MouseUp(30, 30);
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Click-Area 1"}));
    EXPECT_EQ(window->session().state.ClickNum, 1);
    EXPECT_EQ(window->CurrentCA(), nullptr);

    // Pressed, released outside: the Mouse Up scripts, not the area's.
    executor.calls.clear();
    // Window (200, 200) is canvas (195, 195), outside the area, so the release below drops the
    // pressed area without running its script.
    ASSERT_TRUE(window->Event_MouseDown(20, 20));
    window->Event_MouseUp(200, 200);
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Mouse Up Event", "Global Mouse Up Event"}));
    EXPECT_EQ(window->CurrentCA(), nullptr);
}

TEST_F(GameEvents, AnAreaActingOnThePressRunsAtOnceAndTakesNoRelease)
{
    const QVClickAreaPtr first = addArea(1, 10, 10, 20, 20);
    const QVClickAreaPtr second = addArea(1, 50, 50, 20, 20);
    // DoOnDown moves the area's actions from the release to the press.
    second->DoOnDown = true;
    onCard(1);
    // Checked from inside the script: ClickNum must already hold the area's number when its script
    // starts, not only afterwards.
    executor.actions[second->CompiledScript] = [this](VXGLGraphics*) {
        EXPECT_EQ(window->session().state.ClickNum, 2);
    };
    // The press is handled completely here, so it returns false and leaves no current area for a
    // later release to act on.
    EXPECT_FALSE(window->Event_MouseDown(60, 60));
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Click-Area 2"}));
    EXPECT_EQ(window->CurrentCA(), nullptr);
    EXPECT_EQ(window->session().state.ClickNum, 2);
}

TEST_F(GameEvents, ButtonsRunTheirScriptUnderTheirNumber)
{
    button(1, 2);
    button(1, 8);
    onCard(1);
    // The action takes an index from 0 while the location counts from 1, so 1 and 7 run buttons 2
    // and 8.
    window->GameButton_Action(1);
    window->GameButton_Action(7);
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Button 2", "Card 1, Button 8"}));
}

TEST_F(GameEvents, JumpsOutsideTheCardsAreIgnored)
{
    const QVButtonPtr first = button(1, 1);
    const QVClickAreaPtr area = addArea(1, 10, 10, 20, 20);
    // Acting on the press lets one Event_MouseDown try the area's jump without a matching release.
    area->DoOnDown = true;
    onCard(1);
    // The fixture's project has three cards, so 4 is the first number past the end, with 0 and -1
    // below the start.
    for (int32_t target : {0, -1, 4}) {
        first->GoToCard = target;
        area->gotocard = target;
        window->GameButton_Action(0);
        window->Event_MouseDown(20, 20);
        EXPECT_EQ(window->session().state.card, 1) << target;
    }
    EXPECT_TRUE(window->session().state.Running);
}

TEST_F(GameEvents, AButtonsMissingSoundIsReportedAtTheButton)
{
    button(1, 1)->PlaySound = "Nope";
    onCard(1);
    window->session().state.ScriptLocation = QStringLiteral("Global Open Game Event");
    window->GameButton_Action(0);
    EXPECT_FALSE(window->session().state.Running);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().contains(
        QStringLiteral("Event: Card 1, Button 1, Line 0\rError: Sound \"Nope\" can't be found.")));
}

TEST_F(GameEvents, ASoundToWaitForIsPlayedOnceAndNotLooped)
{
    auto sound = std::make_shared<QVSound>();
    sound->name = "Bell";
    sound->data = "movie bytes";
    setup.project->Sounds.append(sound);
    const QVClickAreaPtr area = addArea(1, 10, 10, 20, 20);
    area->DoOnDown = true;
    // Spelled in lower case while the sound is named "Bell", so the lookup must ignore case.
    area->playSound = "bell";
    area->SoundWaitFinished = true;
    // Looping is asked for together with waiting. A looped sound would never finish, so the wait
    // wins and the sound plays once.
    area->soundlooping = true;
    onCard(1);
    window->Event_MouseDown(20, 20);
    ASSERT_EQ(SilentSoundPlayer::instances().size(), 1u);
    EXPECT_EQ(SilentSoundPlayer::instances().front()->calls(), QStringList({"load", "play"}));
    EXPECT_FALSE(sound->IsPlaying());

    area->SoundWaitFinished = false;
    window->Event_MouseDown(20, 20);
    // The first two calls, load and play, are skipped. The second press reuses the loaded player:
    // it stops and plays, then stops and loops, without loading again.
    EXPECT_EQ(SilentSoundPlayer::instances().front()->calls().mid(2), QStringList({"stop", "play", "stop", "loop"}));
}

TEST_F(GameEvents, MenuCommandsOfButtonsAndClickAreas)
{
    onCard(1);
    // Number 17 is recorded too, although no code below may run it, so a stray run of that script
    // would show up in numbers.
    recordNumbers({globalScript(14), globalScript(15), globalScript(16), globalScript(17)});
    for (int32_t code : {0, 1, 2, 4, 5, -1})
        window->HandleDoMenu(code);
    EXPECT_EQ(numbers, std::vector<uint32_t>({globalScript(14), globalScript(15), globalScript(16)}));
    EXPECT_EQ(executor.calls, QStringList({"Global New Game Menu Event", "Global Open Game Menu Event",
                                           "Global Save Game Menu Event"}));
    // Emptied so that the comparison after Quit sees only the closing scripts.
    executor.calls.clear();
    // About shows the game's about box.
    EXPECT_NE(existingWindow<GameAbout>(), nullptr);
    // Quit ends the run without the Quit Game Menu script.
    window->HandleDoMenu(3);
    EXPECT_FALSE(window->session().state.Running);
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Close Card Event", "Global Close Game Event"}));
}

// Pointer events over the card canvas reach the window in window coordinates.
TEST_F(GameEvents, CanvasPointerEventsArriveInWindowCoordinates)
{
    const QVClickAreaPtr area = addArea(1, 10, 10, 20, 20);
    onCard(1);
    QWidget* canvas = window->VXGLCanvas1;
    // The points below are worked out from this offset, so the test stops here if the default
    // window size places the canvas elsewhere.
    ASSERT_EQ(canvas->pos(), QPoint(5, 5));
    // Canvas point (11, 11) is window point (16, 16): inside the area.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(11, 11), canvas->mapToGlobal(QPointF(11, 11)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the event is handled, so the pressed area can be checked on the
    // next line.
    QCoreApplication::sendEvent(canvas, &press);
    EXPECT_EQ(window->CurrentCA(), area);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(11, 11), canvas->mapToGlobal(QPointF(11, 11)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &release);
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Click-Area 1"}));

    // Window point (14, 14) is outside the area: the Mouse Down scripts, and
    // the drag and release of that press follow.
    executor.calls.clear();
    // This press goes to the window's content, so its position is already in window coordinates:
    // 14 less the offset 5 is 9, just short of the area's left edge at 10.
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(14, 14), window->content()->mapToGlobal(QPointF(14, 14)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->content(), &outside);
    // Qt gives a move no button of its own and lists the held ones separately, hence NoButton
    // followed by LeftButton. The press began on the content, yet this drag over the canvas still
    // belongs to it.
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, 2), canvas->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &drag);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), canvas->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &up);
    EXPECT_EQ(executor.calls,
              QStringList({"Card 1, Mouse Down Event", "Global Mouse Down Event", "Card 1, Mouse Drag Event",
                           "Global Mouse Drag Event", "Card 1, Mouse Up Event", "Global Mouse Up Event"}));
}

TEST_F(GameEvents, APressTheWindowRefusesGetsNoDragOrRelease)
{
    onCard(1);
    // Ending the run in the card's Mouse Down script makes the window refuse the press.
    executor.actions[cardScript(1, 6)] = [this](VXGLGraphics*) { window->session().state.Running = false; };
    QWidget* canvas = window->VXGLCanvas1;
    // A whole press, drag and release in the form Qt sends them: the press and release name the
    // left button, the move only lists it as held.
    for (auto [type, button, buttons] : {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                                         std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::LeftButton},
                                         std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}}) {
        QMouseEvent event(type, QPointF(3, 3), canvas->mapToGlobal(QPointF(3, 3)), button, Qt::MouseButtons(buttons),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    }
    EXPECT_EQ(executor.calls, QStringList({"Card 1, Mouse Down Event"}));
}

TEST_F(GameEvents, WindowKeysEnterExitAndMovesReachTheScripts)
{
    onCard(1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &key);
    // An arrow key types no text, so its character comes from the key code: Left gives 0x1C.
    EXPECT_EQ(window->session().state.KeyDownKey, QByteArray("\x1C"));
    EXPECT_TRUE(key.isAccepted());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window, &leave);
    // The new position comes first, then the old one. The event is sent directly, so the window
    // itself need not move.
    QMoveEvent moved(QPoint(10, 10), QPoint(0, 0));
    QCoreApplication::sendEvent(window, &moved);
    EXPECT_EQ(executor.calls,
              QStringList({"Card 1, Key Down Event", "Global Key Down Event", "Card 1, Mouse Enter Event",
                           "Global Mouse Enter Event", "Card 1, Mouse Exit Event", "Global Mouse Exit Event",
                           "Card 1, Moved Event", "Global Moved Event"}));
}

// Ctrl with a letter gives the letter's control character; with any other
// key, that key's own character, whatever control character the keyboard
// made of the chord. The same through the window and through its text field.
TEST_F(GameEvents, CtrlChordsGiveKeyDownALettersControlCharacterAndOtherKeysTheirOwn)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // QByteArray(1, '\0') holds one zero byte, where a plain "\0" literal would give an empty
    // array. The rows for keys such as 4 matter because their chord character can equal a real
    // key's: Ctrl+4 types 0x1C, which is what Left gives, and must still arrive as "4".
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QByteArray typed; // as the X keyboard gives it
        QByteArray expected;
    } cases[] = {
        {Qt::Key_1, ctrl, "1", "1"},
        {Qt::Key_2, ctrl, QByteArray(1, '\0'), "2"},
        {Qt::Key_3, ctrl, "\x1B", "3"},
        {Qt::Key_4, ctrl, "\x1C", "4"},
        {Qt::Key_7, ctrl, "\x1F", "7"},
        {Qt::Key_8, ctrl, "\x7F", "8"},
        {Qt::Key_2, ctrl | Qt::KeypadModifier, QByteArray(1, '\0'), "2"},
        {Qt::Key_Space, ctrl, QByteArray(1, '\0'), " "},
        {Qt::Key_At, ctrl | Qt::ShiftModifier, QByteArray(1, '\0'), "@"},
        {Qt::Key_BracketLeft, ctrl, "\x1B", "["},
        {Qt::Key_Slash, ctrl, "\x1F", "/"},
        {Qt::Key_AsciiTilde, ctrl | Qt::ShiftModifier, "\x1E", "~"},
        {Qt::Key_K, ctrl, "\x0B", "\x0B"},
        {Qt::Key_K, ctrl | Qt::ShiftModifier, "\x0B", "\x0B"},
        {Qt::Key_G, ctrl | Qt::AltModifier, "\x07", "\x07"},
        {Qt::Key_K, Qt::AltModifier, "k", "k"},
        {Qt::Key_Eacute, ctrl, "\xC3\xA9", "\xC3\xA9"},
        {Qt::Key_Escape, ctrl, "\x1B", "\x1B"},
        {Qt::Key_Left, ctrl, "", "\x1C"},
        {Qt::Key_Backtab, ctrl | Qt::ShiftModifier, "", "\t"},
    };
    onCard(1);
    // The text field can hold the keyboard focus in place of the window, so every chord is sent to
    // both.
    for (QWidget* target : {static_cast<QWidget*>(window), static_cast<QWidget*>(window->GameField())}) {
        for (const auto& c : cases) {
            // Labelled in hex because several expected characters can't be printed.
            SCOPED_TRACE(c.expected.toHex().toStdString());
            // Neighbouring rows can expect the same character, so a leftover key could make a case
            // pass whose own key was ignored.
            window->session().state.KeyDownKey.clear();
            QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.typed));
            QCoreApplication::sendEvent(target, &key);
            EXPECT_EQ(window->session().state.KeyDownKey, c.expected);
        }
    }
}

} // namespace
