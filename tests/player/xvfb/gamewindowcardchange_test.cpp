/*
 * Drives a game window from card to card and checks which scripts, paints and sounds run and in
 * what order, how a change can be refused, redirected or cut short, and what the window takes over
 * from the card it shows. Project and card data are filled in before start(), and
 * session().ChangeCard then does the work. Script runs land in executor.calls as text, while an
 * entry in executor.actions lets a script act in the middle of a change. The first card's Open
 * Card script comes only after ChangeCard has returned, so tests that need it wait with
 * eventually() before they clear the record.
 */
#include "../gamefixture.h"

#include "gl/vxglcanvas.h"
#include "model/rtf/rtfwriter.h"
#include "model/text/styledtext.h"
#include "player/game/gametextfield.h"
#include "support/openwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

using GameCardChange = GameFixture;

namespace {

// A silent sound that notes in the script record where it starts.
class NotingSoundPlayer : public SilentSoundPlayer {
public:
    // The list is borrowed, not owned, so it must outlive the player.
    explicit NotingSoundPlayer(QStringList* record) : record_(record) {}
    void play(bool loop) override
    {
        *record_ << (loop ? QStringLiteral("loop sound") : QStringLiteral("play sound"));
        // The note goes in before the base class plays, so its place in the list marks the start
        // of the sound.
        SilentSoundPlayer::play(loop);
    }

private:
    QStringList* record_;
};

// A sound named Bell in project, for cards that play "bell".
void addBell(Project& project)
{
    auto bell = std::make_shared<QVSound>();
    // The cards ask for "bell" in lower case and still get this sound, so the capital matters to
    // the tests.
    bell->name = "Bell";
    bell->isQuickTimeSound = true;
    bell->data = "movie";
    project.Sounds.append(bell);
}

} // namespace

TEST_F(GameCardChange, FirstCardIsPaintedTwiceThenTheScriptTimerStartsTheGame)
{
    start()->session().ChangeCard(1);
    EXPECT_EQ(window->card(), 1);
    EXPECT_EQ(window->session().state.RecentCard, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Card 1"));
    // Checked without waiting: neither opening script has run when ChangeCard returns. The first
    // paint runs the global Paint script alone, the second the global one and then the card's.
    EXPECT_EQ(executor.calls,
              (QStringList{"Global Paint Event +g", "Global Paint Event +g", "Card 1, Paint Event +g"}));
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    EXPECT_EQ(withoutPaints(executor.calls), (QStringList{"Global Open Game Event", "Card 1, Open Card Event"}));
}

TEST_F(GameCardChange, ChangeFromCardOneToTwoRunsScriptsPaintsAndSoundInOrder)
{
    addBell(*setup.project);
    cardAt(2).PlaySound = "bell";
    // Sounds and scripts write to one list, which is what lets a single comparison prove their
    // order.
    SoundPlayer::setFactory([this] { return std::make_unique<NotingSoundPlayer>(&executor.calls); });

    start()->session().ChangeCard(1);
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    executor.calls.clear();
    window->session().ChangeCard(2);
    // Unlike the first card, a later one runs its Open Card script inside the call, so nothing is
    // waited for. Sound and script both fall between the two paints.
    EXPECT_EQ(executor.calls, (QStringList{"Card 1, Close Card Event", "Global Paint Event +g", "play sound",
                                           "Card 2, Open Card Event", "Global Paint Event +g",
                                           "Card 2, Paint Event +g"}));
    EXPECT_EQ(window->session().state.RecentCard, 1);
}

TEST_F(GameCardChange, CanvasPaintsOnceOnlyWhenNothingRunsOrPlaysBetweenItsPaints)
{
    addBell(*setup.project);
    // Each row switches on at most one thing that can come between the paints. With all three off
    // the two paints become one; the sound alone is enough to bring the count back to 2.
    const struct {
        const char* between;
        bool globalPaint, openCard, sound;
        int paints;
    } cases[] = {{"nothing", false, false, false, 1},
                 {"the global Paint script", true, false, false, 2},
                 {"the Open Card script", false, true, false, 2},
                 {"the card's sound", false, false, true, 2}};
    for (const auto& c : cases) {
        // A zero in a script slot means there is no script to run.
        setup.program->CompiledGlobalScripts()[20] = c.globalPaint ? globalScript(20) : 0;
        cardAt(2).CompiledScripts[0] = c.openCard ? cardScript(2, 0) : 0;
        cardAt(2).PlaySound = c.sound ? "bell" : "";
        start()->session().ChangeCard(1);
        int paints = 0;
        // Connected after card 1 is shown, so that card's paints during its ChangeCard call are
        // not counted. The counter is captured by reference and belongs to this pass, so the
        // window is deleted before the pass ends.
        QObject::connect(window->VXGLCanvas1, &VXGLCanvas::Paint, [&paints] { ++paints; });
        window->session().ChangeCard(2);
        EXPECT_EQ(paints, c.paints) << c.between;
        window->session().state.Running = false;
        delete window;
        window = nullptr;
    }
}

TEST_F(GameCardChange, OpenGameThatEndsTheRunKeepsOpenCardFromRunning)
{
    executor.actions[globalScript(0)] = [this](VXGLGraphics*) { window->session().CloseUpGame(true); };
    start()->session().ChangeCard(1);
    // Waits for the end of the run rather than for a script, since the point is that Open Card
    // never comes.
    ASSERT_TRUE(eventually([&] { return restore.restored == 1; }));
    EXPECT_FALSE(executor.calls.contains("Card 1, Open Card Event"));
}

TEST_F(GameCardChange, LaterCardClosesTheOldAndOpensTheNew)
{
    start()->session().ChangeCard(1);
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    executor.calls.clear();
    window->session().ChangeCard(2);
    EXPECT_EQ(withoutPaints(executor.calls), (QStringList{"Card 1, Close Card Event", "Card 2, Open Card Event"}));
    EXPECT_EQ(window->card(), 2);
    EXPECT_EQ(window->session().state.RecentCard, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Card 2"));

    // Changing to the card already shown is a full change: it closes and opens again, and
    // RecentCard becomes the card itself, 2.
    executor.calls.clear();
    window->session().ChangeCard(2);
    EXPECT_EQ(withoutPaints(executor.calls), (QStringList{"Card 2, Close Card Event", "Card 2, Open Card Event"}));
    EXPECT_EQ(window->session().state.RecentCard, 2);
}

TEST_F(GameCardChange, CardOutsideTheGameEndsTheRunWithItsNumber)
{
    // Card 3 is accepted elsewhere in these tests, so 4 is the first number too high, and 0 and -1
    // are too low.
    for (int32_t bad : {0, -1, 4}) {
        SCOPED_TRACE(bad);
        // Both records outlast a pass; without the reset the second pass would also see the first
        // one's message and count.
        ScriptedDialogs::instance().reset();
        restore.restored = 0;
        start()->session().ChangeCard(1);
        window->session().ChangeCard(bad);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Invalid card passed to GameWindow.ChangeCard: %1").arg(bad)});
        EXPECT_EQ(window->card(), 1);
        EXPECT_FALSE(window->session().state.Running);
        EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
        EXPECT_EQ(restore.restored, 1);
        // The checks above still read the closed window, so its deferred deletion is carried out
        // only here, before the next pass starts another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GameCardChange, CardChangeAskedForByCloseCardReplacesTheTarget)
{
    start()->session().ChangeCard(1);
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    executor.calls.clear();
    // Asks for card 3 from inside the change to card 2. The outer change then gives way: card 1
    // closes once, card 2 never opens, and RecentCard is 1.
    executor.actions[cardScript(1, 1)] = [this](VXGLGraphics*) { window->session().ChangeCard(3); };
    window->session().ChangeCard(2);
    EXPECT_EQ(withoutPaints(executor.calls), (QStringList{"Card 1, Close Card Event", "Card 3, Open Card Event"}));
    EXPECT_EQ(window->card(), 3);
    EXPECT_EQ(window->session().state.RecentCard, 1);
}

TEST_F(GameCardChange, CloseCardThatEndsTheRunKeepsTheOldCard)
{
    start()->session().ChangeCard(1);
    executor.actions[cardScript(1, 1)] = [this](VXGLGraphics*) { window->session().CloseUpGame(true); };
    window->session().ChangeCard(2);
    // The run ends while card 1 is closing, so the window keeps its number and title, and the
    // Close Game script runs just once.
    EXPECT_EQ(window->card(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Card 1"));
    EXPECT_EQ(executor.calls.count("Global Close Game Event"), 1);
    EXPECT_FALSE(executor.calls.contains("Card 2, Open Card Event"));
    EXPECT_EQ(restore.restored, 1);
}

TEST_F(GameCardChange, ClipboardAndCardPicturesAreUntouched)
{
    for (int n = 1; n <= 2; ++n)
        cardAt(n).Picture = Picture::create(20, 10);
    const PicturePtr first = cardAt(1).Picture;
    QGuiApplication::clipboard()->setText(QStringLiteral("the author's words"));
    start()->session().ChangeCard(1);
    window->session().ChangeCard(2);
    // Going back to card 1 means its picture has been shown, left and shown again before it is
    // compared.
    window->session().ChangeCard(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the author's words"));
    EXPECT_EQ(cardAt(1).Picture, first);
}

TEST_F(GameCardChange, CanvasAndTextFieldFollowTheCardWidth)
{
    struct Case {
        int32_t code;
        bool wide;
        QRect canvas;
    };
    // For code 1 the canvas is 540 wide on a wide card and 267 on a narrow one, both 291 high; the
    // picture width and the blank picture must match it.
    const Case cases[] = {
        {1, true, {5, 5, 540, 291}},  {1, false, {5, 5, 267, 291}}, {2, false, {5, 5, 311, 315}},
        {5, true, {0, 0, 800, 600}},  {6, false, {0, 0, 504, 768}}, {0, true, {5, 5, 498, 225}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.wide ? " wide" : " narrow"));
        setup.project->Settings.WindowSize = c.code;
        cardAt(1).WidePicture = c.wide;
        start()->session().ChangeCard(1);
        EXPECT_EQ(window->VXGLCanvas1->geometry(), c.canvas);
        EXPECT_EQ(window->PictureWidth(), c.canvas.width());
        EXPECT_EQ(window->BlankPicture()->Width(), c.canvas.width());
        EXPECT_EQ(window->BlankPicture()->Height(), c.canvas.height());
        // A wide card leaves no room for text: the field is hidden and also moved up out of view,
        // to -500 instead of 6.
        EXPECT_EQ(window->GameField()->y(), c.wide ? -500 : 6);
        EXPECT_EQ(window->GameField()->isHidden(), c.wide);
        delete window;
    }
}

TEST_F(GameCardChange, NarrowCardAfterAWideOneBringsTheTextBack)
{
    cardAt(1).WidePicture = true;
    start()->session().ChangeCard(1);
    EXPECT_FALSE(window->GameField()->isEnabled());
    // Card 2 is narrow, so position, enabled state and visibility must all be restored, not just
    // one of them.
    window->session().ChangeCard(2);
    EXPECT_EQ(window->GameField()->y(), 6);
    EXPECT_TRUE(window->GameField()->isEnabled());
    EXPECT_FALSE(window->GameField()->isHidden());
}

TEST_F(GameCardChange, CardGivesButtonsTextAndBackground)
{
    QVCard& card = cardAt(1);
    card.NumButtons = 3;
    card.BGColor = QColor(200, 10, 10);
    const struct {
        const char* caption;
        bool visible, enabled, bold;
    } buttons[] = {{"Go", true, true, true}, {" ", true, true, false}, {"A&B", true, false, false}};
    for (int i = 0; i < 3; ++i) {
        // The card counts its buttons from 1 and the window from 0, so Buttons[1] turns up as
        // GameButton(0).
        QVButton& b = *card.Buttons[i + 1];
        b.Caption = QString::fromUtf8(buttons[i].caption);
        b.Visible = buttons[i].visible;
        b.Enabled = buttons[i].enabled;
        b.Bold = buttons[i].bold;
    }
    StyledText text;
    text.appendText(QStringLiteral("Welcome"), StyledTextStyle());
    card.RTFText = RtfWriter::write(text);

    start()->session().ChangeCard(1);
    EXPECT_EQ(window->GameButton(0)->text(), QStringLiteral("Go"));
    EXPECT_TRUE(window->GameButton(0)->font().bold());
    EXPECT_FALSE(window->GameButton(0)->isHidden());
    // This button is marked visible, but its one-blank caption hides it.
    EXPECT_TRUE(window->GameButton(1)->isHidden());
    // Qt takes a single ampersand in a button's text as a shortcut mark, so it is doubled to show
    // as itself.
    EXPECT_EQ(window->GameButton(2)->text(), QStringLiteral("A&&B"));
    EXPECT_FALSE(window->GameButton(2)->isEnabled());
    // The card has three buttons, so the window's fourth stays hidden.
    EXPECT_TRUE(window->GameButton(3)->isHidden());
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("Welcome"));
    EXPECT_TRUE(window->GameField()->isReadOnly());
    EXPECT_EQ(window->BackColor(), QColor(200, 10, 10));
}
