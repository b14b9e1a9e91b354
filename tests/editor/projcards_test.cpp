/*
 * Checks the dialog that changes how many cards a project has, driven as a user drives it: it is
 * opened from the game setup window, a count is typed and a button is clicked. The outcome is read
 * from the message boxes recorded by dialogs(), from the windows still open, and from the project
 * and the card editor window. The card list and Settings.numcards have to move together, so
 * accepted and refused counts are checked against both. An answer to a question has to be set up
 * in dialogs() before the click that raises it.
 */
#include "dialogfixture.h"

#include "framework/controls/numberfield.h"
#include "support/openwindow.h"

#include <QLabel>
#include <QPushButton>

namespace {
class ProjCardsTest : public DialogTest {
protected:
    // The card count dialog opened from the Game Setup window.
    // A project as reading it from a file leaves it, new-card defaults included.
    static ProjectPtr project(int cards)
    {
        ProjectPtr made = cardProject(cards);
        // Cards added later take their button count, frames and background from these defaults;
        // the test that grows a project expects 8 buttons, a picture frame and white on the new
        // cards.
        made->DefaultNumButtons = 8;
        made->DefaultFramePict = true;
        made->DefaultFrameText = true;
        made->DefaultCardBGColor = QColor(255, 255, 255);
        return made;
    }
    // The dialog is looked up among the open windows after the click, so the result is null when
    // none opened.
    ProjCards* cardCount(MainWin* window)
    {
        gameSetup(window)->PushButton1->click();
        return existingWindow<ProjCards>();
    }
    // An accepted count closes the dialog, so d may be used after this call only once
    // existingWindow() has shown that it is still there.
    static void ok(ProjCards* d, const QString& count)
    {
        d->EditField1->setText(count);
        d->PushButton1->click();
    }
};

// After a refusal the same dialog must still be open, and the loop depends on it: every case types
// into the window that the case before left behind.
TEST_F(ProjCardsTest, OutOfRangeCountsAreRefusedAndChangeNothing)
{
    const QString tooMany = QStringLiteral("You may not have more than 65535 cards in your project.\n\n"
                                           "Change the number of cards to a smaller value and try again.");
    const QString tooFew = QStringLiteral("You must have at least one card in your project.\n\n"
                                          "Change the number of cards to at least one and try again.");
    // 65536 is the first count over the limit; 65535 is accepted in the test of changed counts.
    // Empty text is treated as too few, and so is 0.9, in line with 4.7 being taken as 4 further
    // down.
    const struct {
        const char* typed;
        QString message;
    } cases[] = {{"65536", tooMany}, {"99999", tooMany}, {"0", tooFew}, {"", tooFew}, {"-3", tooFew}, {"0.9", tooFew}};
    MainWin* window = open(project(10));
    ProjCards* d = cardCount(window);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Project Cards"));
    EXPECT_EQ(d->EditField1->text(), QStringLiteral("10"));
    // Five characters hold 65535 but also 65536 and 99999, so the length alone does not enforce
    // the upper limit.
    EXPECT_EQ(d->EditField1->maxLength(), 5);
    for (const auto& c : cases) {
        // Recorded messages add up, so they are dropped before each case; otherwise texts() would
        // hold the earlier ones too and not equal the single expected message.
        dialogs().reset();
        ok(d, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.typed;
        EXPECT_EQ(existingWindow<ProjCards>(), d);
        EXPECT_EQ(window->cardDocument().project()->Cards.count(), 10);
        EXPECT_EQ(window->project()->Settings.numcards, 10);
        EXPECT_FALSE(window->GetAltered());
    }
}

// The question names the cards that would be lost: with ten cards and a count of 4 these are 4 + 1
// = 5 through 10. Cancel leads back to the open dialog with the typed 4 still in the field, and
// the project does not become altered.
TEST_F(ProjCardsTest, RemovingCardsIsAskedFirstAndCancelKeepsThemAll)
{
    MainWin* window = open(project(10));
    ProjCards* d = cardCount(window);
    // Set before the click, because the question is asked and answered while ok() runs.
    dialogs().answer(QStringLiteral("Cancel"));
    ok(d, QStringLiteral("4"));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& question = dialogs().shown().front();
    EXPECT_EQ(question.kind, ScriptedDialogs::Shown::Kind::Question);
    EXPECT_EQ(question.text, QStringLiteral("Are you sure you want to remove cards 5 through 10 from your project?"));
    EXPECT_EQ(question.question.icon, DialogBackend::Icon::Caution);
    EXPECT_EQ(question.question.explanation, QStringLiteral("These cards will be removed permanently."));
    EXPECT_EQ(question.question.actionCaption, QStringLiteral("OK"));
    EXPECT_EQ(question.question.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_TRUE(question.question.alternateCaption.isEmpty());
    EXPECT_EQ(question.beepsBefore, 1);
    EXPECT_EQ(window->cardDocument().project()->Cards.count(), 10);
    EXPECT_EQ(existingWindow<ProjCards>(), d);
    EXPECT_EQ(d->EditField1->text(), QStringLiteral("4"));
    EXPECT_FALSE(window->GetAltered());
}

// The card shown stays if it survives the change and otherwise gives way to card 1: going from 10
// to 5 cards turns card 7 into 1 but leaves card 3. A question is asked only when cards would be
// lost. Entering the count the project already has, 6 for 6, closes the dialog without a question,
// an announcement or an altered project.
TEST_F(ProjCardsTest, ChangingTheCountKeepsTheCardListAndTheCardShownInStep)
{
    const struct {
        int from;
        const char* typed;
        int shownBefore;
        int count;
        int shownAfter;
        const char* question; // empty: none asked
        bool changed;
    } cases[] = {
        {10, "5", 7, 5, 1, "Are you sure you want to remove cards 6 through 10 from your project?", true},
        {10, "5", 3, 5, 3, "Are you sure you want to remove cards 6 through 10 from your project?", true},
        {10, "1", 1, 1, 1, "Are you sure you want to remove cards 2 through 10 from your project?", true},
        {10, "4.7", 4, 4, 4, "Are you sure you want to remove cards 5 through 10 from your project?", true},
        {3, "5", 2, 5, 2, "", true},
        {6, "6", 4, 6, 4, "", false},
        {3, "65535", 3, 65535, 3, "", true},
    };
    for (const auto& c : cases) {
        MainWin* window = open(project(c.from));
        // The start card is the last one, so cutting 10 cards to 5 leaves this at 10, beyond the
        // end of the list; the check below expects the value to stay even then.
        window->project()->Settings.begincard = c.from;
        window->GoToCard(c.shownBefore);
        const OneBasedList<QVCardPtr>& cards = window->cardDocument().project()->Cards;
        // The smaller of both counts is the number of cards that survive: 5 for 10 to 5, and 3 for
        // 3 to 5. Keeping their pointers lets the check below tell the same card objects from
        // equal copies.
        const std::vector<QVCardPtr> kept(cards.begin(), cards.begin() + std::min(c.from, c.count));
        GameSetupWindow* setup = gameSetup(window);
        ProjCards* d = cardCount(window);
        // Counting starts after the project is open and the card is shown, so only the change of
        // count can add to it. A change must be announced once, not once for each card added or
        // removed.
        int heard = 0;
        QObject::connect(&window->document(), &ProjectDocument::cardsChanged, setup, [&] { ++heard; });
        // No answer is set up after this, and the expected results show that the question then
        // counts as confirmed.
        dialogs().reset();
        ok(d, QString::fromLatin1(c.typed));
        EXPECT_EQ(heard, c.changed ? 1 : 0) << c.typed;
        const QString question = QString::fromLatin1(c.question);
        EXPECT_EQ(dialogs().shown().empty(), question.isEmpty()) << c.typed;
        if (!question.isEmpty()) {
            EXPECT_EQ(dialogs().shown().front().text, question);
        }
        EXPECT_EQ(existingWindow<ProjCards>(), nullptr);
        EXPECT_EQ(window->cardDocument().project()->Cards.count(), c.count) << c.typed;
        EXPECT_EQ(window->project()->Settings.numcards, c.count) << c.typed;
        EXPECT_EQ(window->cardNumber(), c.shownAfter) << c.typed;
        EXPECT_EQ(title(*window), QStringLiteral("Untitled - Card %1").arg(c.shownAfter));
        EXPECT_EQ(window->GetAltered(), c.changed) << c.typed;
        EXPECT_EQ(setup->StaticText5->text(), QString::number(c.count));
        EXPECT_EQ(window->project()->Settings.begincard, c.from); // the start card is left alone
        // Cards counts from 1 and kept from 0, hence the shift by one.
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(window->cardDocument().project()->Cards[int(i) + 1], kept[i]);
        // Looks at no more than two new cards, which keeps the case of 65535 cards quick: starting
        // from 3 it checks cards 4 and 5. When the count shrinks or stays the same the loop does
        // not run.
        for (int n = c.from + 1; n <= std::min(c.count, c.from + 2); ++n) {
            const QVCard& added = *window->cardDocument().project()->Cards[n];
            EXPECT_EQ(added.NumButtons, 8);
            EXPECT_TRUE(added.FramePict);
            EXPECT_EQ(added.BGColor, QColor(255, 255, 255));
            ASSERT_EQ(added.Buttons.count(), 8);
            EXPECT_TRUE(added.Buttons[8]->Enabled && added.Buttons[8]->Visible);
            EXPECT_EQ(added.Buttons[8]->ButtonNum, 8);
        }
    }
}

// The text is put into the text area without leaving the card, so changing the count must not load
// the card's older text over it.
TEST_F(ProjCardsTest, TypedTextOfTheCardShownSurvivesTheCountChange)
{
    MainWin* window = open(project(3));
    window->GoToCard(2);
    window->textArea()->setPlainText(QStringLiteral("typed just now"));
    ok(cardCount(window), QStringLiteral("5"));
    EXPECT_EQ(text(*window), QStringLiteral("typed just now"));
    // Leaving the card and coming back shows that the text reached the card itself and was not
    // merely left standing in the text area.
    window->GoToCard(1);
    window->GoToCard(2);
    EXPECT_EQ(text(*window), QStringLiteral("typed just now"));
}

// A different count is typed first, so that a Cancel that applied it would show up as nine cards
// instead of four.
TEST_F(ProjCardsTest, CancelClosesAndChangesNothing)
{
    MainWin* window = open(project(4));
    ProjCards* d = cardCount(window);
    d->EditField1->setText(QStringLiteral("9"));
    d->PushButton2->click();
    EXPECT_EQ(existingWindow<ProjCards>(), nullptr);
    EXPECT_EQ(window->cardDocument().project()->Cards.count(), 4);
    EXPECT_FALSE(window->GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());
}
}
