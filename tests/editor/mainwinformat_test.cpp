/*
 * Drives the style, size, colour and font items of the text menus on card 1 and checks three
 * things: the formatting of the selection, the style stored in the card's RTF, and the ticks in
 * the menu. Items are chosen over a selection or at a bare insertion point, and the two differ:
 * over a selection the text itself changes, at an insertion point the style of what is typed next.
 * Ticks describe an insertion point, so tests put the caret into the text and call
 * MenuHandlers::EnableMenuItems before reading them. Several tests also leave the card and return,
 * so that the text shown comes from storage.
 */
#include "editormenu.h"

#include "editor/cardtext/styledselection.h"
#include "model/rtf/rtfreader.h"
#include "model/project/styledtextdocument.h"

#include <QAction>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// Equal values for from and to give an insertion point, which many tests here need, since the
// ticks follow it.
void selectText(QTextEdit& area, int from, int to)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

// The stored style of character index of the card's text.
StyledTextStyle storedStyle(const QVCardPtr& card, int index)
{
    // The stored RTF is read into a scratch document, so the answer comes from what the card holds
    // and not from what the text area shows.
    QTextDocument document;
    StyledTextDocument::toDocument(RtfReader::read(card->RTFText), document);
    QTextCursor cursor(&document);
    // charFormat describes the character before the cursor, hence the step of one: index 0 is read
    // from position 1. The index must lie inside the text.
    cursor.setPosition(index + 1);
    return StyledTextDocument::style(cursor.charFormat());
}

// Runs every test on a newly opened two-card project; the second card is there to go away to and
// come back from.
class FormatMenuTest : public EditorMenuTest {
protected:
    // Card 1 shows "Card 1" in plain 12-point text.
    MainWin* window = nullptr;
    void SetUp() override { window = open(cardProject(2)); }
    StyledSelection selection() { return StyledSelection(*window->textArea()); }
    // tickedStyles reports in this order, so expected lists with more than one name must keep it,
    // as cmm before emm.
    const char* const styles[8] = {"pmm", "bmm", "imm", "umm", "FormatStyleOutline", "smm", "cmm", "emm"};
    QStringList tickedStyles()
    {
        QStringList result;
        for (const char* name : styles)
            if (checked(name))
                result << QString::fromLatin1(name);
        return result;
    }
};
}

// The ticks are read once straight after the choice and again after EnableMenuItems has worked
// them out afresh, so a tick set by the handler alone would not pass. Choosing the item a second
// time switches bold off.
TEST_F(FormatMenuTest, BoldAtAnInsertionPointTicksBoldAndUnticksPlain)
{
    selectText(*window->textArea(), 2, 2);
    MenuHandlers::EnableMenuItems();
    EXPECT_EQ(tickedStyles(), QStringList{QStringLiteral("pmm")});
    ASSERT_TRUE(choose("bmm"));
    EXPECT_EQ(tickedStyles(), QStringList{QStringLiteral("bmm")});
    MenuHandlers::EnableMenuItems();
    EXPECT_EQ(tickedStyles(), QStringList{QStringLiteral("bmm")});
    choose("bmm");
    EXPECT_FALSE(selection().SelBold());
    EXPECT_FALSE(checked("bmm"));
}

TEST_F(FormatMenuTest, BoldOnASelectionStoresTheTextAndTicksNothing)
{
    selectText(*window->textArea(), 0, 3);
    ASSERT_TRUE(choose("bmm"));
    EXPECT_TRUE(selection().SelBold());
    // Index 0 lies in the selected "Car" and index 3 is the "d" just past it, so the pair fixes
    // where the change ends. The style is in the card at once, without SaveTextData or a card
    // change.
    EXPECT_TRUE(storedStyle(window->cardDocument().project()->Cards[1], 0).bold);
    EXPECT_FALSE(storedStyle(window->cardDocument().project()->Cards[1], 3).bold);
    EXPECT_TRUE(window->GetAltered());
    MenuHandlers::EnableMenuItems();
    // Goes through the whole menu and not just the style items, so ticks on sizes, fonts and
    // colours are ruled out as well.
    QStringList anyTicked;
    for (MenuItem* item : editorMenu().items())
        if (item->Checked())
            anyTicked << item->Name();
    EXPECT_EQ(anyTicked, QStringList());
}

// The two flags are independent: the second choice does not replace the first. Plain clears both
// together.
TEST_F(FormatMenuTest, CondensedThenExtendedKeepsBoth)
{
    selectText(*window->textArea(), 0, 6);
    choose("cmm");
    choose("emm");
    EXPECT_TRUE(selection().SelCondense());
    EXPECT_TRUE(selection().SelExtend());
    selectText(*window->textArea(), 3, 3);
    MenuHandlers::EnableMenuItems();
    EXPECT_EQ(tickedStyles(), (QStringList{QStringLiteral("cmm"), QStringLiteral("emm")}));
    choose("pmm");
    EXPECT_EQ(tickedStyles(), QStringList{QStringLiteral("pmm")});
    EXPECT_FALSE(selection().SelCondense() || selection().SelExtend());
}

TEST_F(FormatMenuTest, OutlineIsTickedAtOnceEvenForASelection)
{
    selectText(*window->textArea(), 0, 2);
    choose("FormatStyleOutline");
    // Read without calling EnableMenuItems first: the handler itself sets this tick, even over a
    // selection.
    EXPECT_TRUE(checked("FormatStyleOutline"));
    EXPECT_TRUE(storedStyle(window->cardDocument().project()->Cards[1], 1).outline);
}

TEST_F(FormatMenuTest, SizeItemsTickTheMatchingSizeOrOther)
{
    selectText(*window->textArea(), 0, 6);
    choose("TextSize", 8); // 72 Point
    selectText(*window->textArea(), 3, 3);
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(checked("TextSize", 8));
    EXPECT_FALSE(checked("OtherSize"));
    // Chosen at an insertion point, so the tick moves to 12 while the stored text stays at 72, as
    // the last check shows.
    choose("TextSize", 2); // 12 Point, for what is typed next
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(checked("TextSize", i), i == 2) << i;
    EXPECT_EQ(storedStyle(window->cardDocument().project()->Cards[1], 0).size, 72);
}

TEST_F(FormatMenuTest, OtherSizeAcceptsOneTo256AndReportsTheRest)
{
    const struct {
        // Three answers are told apart: a text, an empty text, and no value for a cancelled
        // prompt. An empty text is reported as an invalid size, with nothing between the two
        // spaces of the message, while cancelling is silent.
        std::optional<QString> typed;
        double size;
        QString message;
    } cases[] = {
        {QStringLiteral("13"), 13, {}},
        {QStringLiteral("256"), 256, {}},
        {QStringLiteral("300"), 12, QStringLiteral("Sorry, 300 is not a valid font size.\n\nValid font sizes are 1 through 256.")},
        {QStringLiteral("0"), 12, QStringLiteral("Sorry, 0 is not a valid font size.\n\nValid font sizes are 1 through 256.")},
        {QString(), 12, QStringLiteral("Sorry,  is not a valid font size.\n\nValid font sizes are 1 through 256.")},
        {std::nullopt, 12, {}},
    };
    for (const auto& c : cases) {
        selectText(*window->textArea(), 0, 6);
        // Back to 12 each time, because an accepted case leaves its own size behind and the
        // rejected ones are judged by the size not having moved.
        selection().setSelTextSize(12);
        dialogs().reset();
        dialogs().answerText(c.typed);
        ASSERT_TRUE(choose("OtherSize"));
        ASSERT_GE(dialogs().shown().size(), 1u);
        const auto& prompt = dialogs().shown()[0].textPrompt;
        EXPECT_EQ(prompt.title, QStringLiteral("Other Font Size"));
        EXPECT_EQ(dialogs().shown()[0].text, QStringLiteral("Please enter the font size you wish to use:"));
        EXPECT_EQ(selection().SelTextSize(), c.size) << c.typed.value_or(QStringLiteral("<cancel>")).toStdString();
        // The first text is the prompt itself and is skipped. What follows is the error message,
        // or nothing, which joins to an empty string.
        EXPECT_EQ(dialogs().texts().mid(1).join(QString()), c.message);
    }
    selectText(*window->textArea(), 0, 6);
    dialogs().answerText(QStringLiteral("13"));
    choose("OtherSize");
    selectText(*window->textArea(), 3, 3);
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(checked("OtherSize")); // 13 points at the insertion point is none of the sizes
}

TEST_F(FormatMenuTest, TextColourItemsAndOtherCancelled)
{
    selectText(*window->textArea(), 0, 6);
    choose("fontTextColor", 2);
    EXPECT_EQ(selection().SelTextColor(), QColor(0, 255, 255));
    EXPECT_EQ(storedStyle(window->cardDocument().project()->Cards[1], 0).color, QColor(0, 255, 255));
    // No value stands for a cancelled colour dialog. The text has to keep the colour from item 2,
    // and the single recorded dialog shows that only item 9 asked.
    dialogs().answerColor(std::nullopt);
    choose("fontTextColor", 9);
    EXPECT_EQ(selection().SelTextColor(), QColor(0, 255, 255));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::Color);
    selectText(*window->textArea(), 2, 2);
    MenuHandlers::EnableMenuItems();
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(checked("fontTextColor", i), i == 2) << i;
}

TEST_F(FormatMenuTest, FontItemsSetTheInstalledFontAndTickIt)
{
    selectText(*window->textArea(), 0, 6);
    choose("fontfontname", 1);
    EXPECT_EQ(storedStyle(window->cardDocument().project()->Cards[1], 2).fontName, QStringLiteral("Beta"));
    // The caret goes inside the changed text, since the tick is read for an insertion point.
    selectText(*window->textArea(), 2, 2);
    MenuHandlers::EnableMenuItems();
    EXPECT_FALSE(checked("fontfontname", 0));
    EXPECT_TRUE(checked("fontfontname", 1));
}

namespace {
// The pixel sizes of the fonts in which the runs of the first line are drawn.
QList<int> drawnSizes(QTextEdit& area)
{
    const QTextDocument& document = *area.document();
    QList<int> sizes;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        // A run's format may leave the font or its size unset; resolve fills such gaps from the
        // document's default font, and QFontInfo then reports the size really used. Fragments are
        // split where the format changes, so the length of the list is the number of runs.
        const QFont drawn = it.fragment().charFormat().font().resolve(document.defaultFont());
        sizes << QFontInfo(drawn).pixelSize();
    }
    return sizes;
}
}

TEST_F(FormatMenuTest, TextKeepsItsSizeWhenTypedBoldedStoredAndShownAgain)
{
    QTextEdit& area = *window->textArea();
    area.clear(); // a fresh card's text
    area.insertPlainText(QStringLiteral("Hello there"));
    EXPECT_EQ(drawnSizes(area), QList<int>{12});
    EXPECT_EQ(selection().SelTextSize(), 12);

    selectText(area, 0, 5);
    ASSERT_TRUE(choose("bmm"));
    // Bolding "Hello" splits the line in two runs, and both must still be drawn at 12.
    EXPECT_EQ(drawnSizes(area), (QList<int>{12, 12}));
    window->SaveTextData();
    // Going to card 2 and back makes the window show card 1 from its stored text, which would
    // reveal a size changed by writing or reading the RTF.
    window->GoToCard(2);
    window->GoToCard(1);
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Hello there"));
    EXPECT_EQ(drawnSizes(area), (QList<int>{12, 12}));
    EXPECT_EQ(storedStyle(window->cardDocument().project()->Cards[1], 0).size, 12);
    // Index 6 is the "t" of "there", in the run that was not made bold; index 0 covers the bold
    // one.
    EXPECT_EQ(storedStyle(window->cardDocument().project()->Cards[1], 6).size, 12);
}

TEST_F(FormatMenuTest, MarksShowTheRealSizeAndStyleOfStoredText)
{
    selectText(*window->textArea(), 0, 6);
    choose("TextSize", 4); // 18 Point
    choose("bmm");
    window->SaveTextData();
    window->GoToCard(2);
    window->GoToCard(1);
    // Start, middle and end are all tried, because at position 0 there is no character before the
    // caret to take the style from.
    for (int at : {0, 3, 6}) {
        selectText(*window->textArea(), at, at);
        MenuHandlers::EnableMenuItems();
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(checked("TextSize", i), i == 4) << at << " " << i;
        EXPECT_EQ(tickedStyles(), QStringList{QStringLiteral("bmm")}) << at;
        // Items once ticked show no empty box beside the ticked ones.
        for (const char* name : {"pmm", "imm"})
            EXPECT_FALSE(item(name)->action()->isCheckable()) << name;
        EXPECT_FALSE(item("TextSize", 2)->action()->isCheckable());
    }
}
