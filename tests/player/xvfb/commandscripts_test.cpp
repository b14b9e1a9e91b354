// The command statements run by real scripts in a real game window.
#include "../scriptedgame.h"

#include "model/project/qvbutton.h"
#include "model/project/styledtextdocument.h"
#include "model/rtf/rtfwriter.h"
#include "model/text/styledtext.h"
#include "player/game/gameabout.h"
#include "player/game/gametextfield.h"
#include "player/game/textwindow.h"
#include "support/openwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Event number under which cardScript stores the script that runs when a typed line ends.
constexpr int kInput = 14;

using CommandScripts = ScriptedGame;

// The format of the character at position (from 0) in the game's field.
QTextCharFormat formatAt(const GameWindow& window, int position)
{
    QTextCursor cursor(window.GameField()->document());
    // charFormat describes the character before the cursor, so character 0 is read from position
    // 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// A long word printed in several pieces: the field holds what was printed
// and nothing else, in its text, its positions, a selection and a copy.
TEST_F(CommandScripts, PrintKeepsALongWordAsPrinted)
{
    // 8 letters doubled 7 times make W$ 1024 long; the semicolons join two of them and the x into
    // one word of 2049 characters.
    cardScript(1, kOpenCard,
               lines({"LET W$ = \"abcdefgh\"", "FOR I = 1 TO 7", "  LET W$ = W$ + W$", "NEXT", "PRINT \"A short line\"",
                      "PRINT W$;", "PRINT W$;", "PRINT \"x\";", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    const QString w = QString::fromUtf8(text("W$"));
    const QString printed = QStringLiteral("A short line\n") + w + w + "x";
    GameTextField& field = *window->GameField();
    // Three notations of one line end are compared here: Text() gives a carriage return,
    // toPlainText() a line feed and selectedText() U+2029.
    EXPECT_EQ(field.Text(), QString(printed).replace(QLatin1Char('\n'), QLatin1Char('\r')));
    EXPECT_EQ(field.toPlainText(), printed);
    // QTextDocument counts the closing paragraph separator too, hence one more than was printed.
    EXPECT_EQ(field.document()->characterCount(), printed.size() + 1);
    field.selectAll();
    EXPECT_EQ(field.SelLength(), printed.size());
    EXPECT_EQ(field.textCursor().selectedText(),
              QString(printed).replace(QLatin1Char('\n'), QChar::ParagraphSeparator));
    field.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), printed);
}

TEST_F(CommandScripts, PrintShowsTheStylesSetBeforeIt)
{
    // SETFIELDBOLD 2 comes out as not bold: of the values used here only 1 switches it on. Italic
    // is set while the line of B is still open and must not reach back to it.
    cardScript(1, kOpenCard,
               lines({"SETFIELDBOLD 1", "PRINT \"A\"", "SETFIELDBOLD 2", "SETFIELDCOLOR 255, 0, 0", "PRINT \"B\";",
                      "SETFIELDITALIC 1", "PRINT", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("A\rB\r"));
    const QTextCharFormat a = formatAt(*window, 0);
    const QTextCharFormat b = formatAt(*window, 2);
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    EXPECT_NE(a.foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(b.fontItalic());
}

TEST_F(CommandScripts, StatementsAfterGotoCardRunAfterTheNewCardsOpenCardScript)
{
    // Card 1's script is suspended inside GOTOCARD: its Close Card script adds b, card 2's Open
    // Card script adds c, and only then does d follow, with CURRENTCARD already 2.
    cardScript(1, kOpenCard,
               lines({"LET order$ = order$ + \"a\"", "GOTOCARD 2", "LET order$ = order$ + \"d\"", "LET now = CURRENTCARD"}));
    cardScript(1, kCloseCard, "LET order$ = order$ + \"b\"");
    cardScript(2, kOpenCard, "LET order$ = order$ + \"c\"");
    ASSERT_NE(start(), nullptr);
    // now is set by the last statement of the chain, so the order is complete once it is not 0.
    ASSERT_TRUE(eventually([&] { return number("now") != 0; }));
    EXPECT_EQ(text("order$"), "abcd");
    EXPECT_EQ(number("now"), 2);
    EXPECT_EQ(window->card(), 2);
}

TEST_F(CommandScripts, PushButtonBeyondTheCardsButtonsReportsTheNumber)
{
    project->Cards[1]->NumButtons = 4;
    cardScript(1, kOpenCard, lines({"LET x = 1", "PUSHBUTTON 5", "LET after = 1"}));
    start();
    // The exception ends the game, so the wait is for the end and not for a variable, which the
    // stopped script would never set.
    ASSERT_TRUE(ended());
    ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u);
    const ScriptedDialogs::Shown& report = ScriptedDialogs::instance().shown()[0];
    EXPECT_EQ(report.text, QStringLiteral("Scripting Exception"));
    EXPECT_EQ(report.question.explanation,
              QStringLiteral("Event: Card 1, Open Card Event, Line 2\rError: Invalid button number: 5"));
    EXPECT_EQ(number("after"), 0);
}

TEST_F(CommandScripts, PushButtonRunsTheButtonsScriptInsideTheStatement)
{
    QVCard& card = *project->Cards[1];
    card.NumButtons = 2;
    for (int i = 1; i <= 2; ++i) {
        card.Buttons[i]->Caption = QStringLiteral("B%1").arg(i);
        card.Buttons[i]->Enabled = true;
        card.Buttons[i]->Visible = true;
    }
    // The button's script must finish before the card's script goes on; if it were queued instead,
    // order$ would begin with " after".
    card.Buttons[2]->Script = "LET order$ = order$ + \"button\"";
    cardScript(1, kOpenCard,
               lines({"SETBUTTONCAPTION 1, \"Go\"", "PUSHBUTTON 2", "LET order$ = order$ + \" after\"", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(text("order$"), "button after");
    // GameButton counts from 0 and the script statements from 1.
    EXPECT_EQ(window->GameButton(0)->text(), QStringLiteral("Go"));
}

TEST_F(CommandScripts, InputGoesOnAtOnceAndTheTypedLineReachesTheInputScript)
{
    cardScript(1, kOpenCard, lines({"PRINT \"Name?\"", "INPUT", "LET after = 1"}));
    cardScript(1, kInput, lines({"LET got$ = INPUT$", "LET inputs = inputs + 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("after") == 1; }));
    // The script ran past INPUT with nothing typed: the statement opens the entry and does not
    // wait for it.
    EXPECT_EQ(number("inputs"), 0);
    EXPECT_FALSE(window->GameField()->isReadOnly());
    QTest::keyClicks(window->GameField(), QStringLiteral("Ann"));
    QTest::keyClick(window->GameField(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return number("inputs") == 1; }));
    EXPECT_EQ(text("got$"), "Ann");
    // The field keeps the answer and its line end, while INPUT$ holds the answer alone.
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("Name?\rAnn\r"));
    EXPECT_TRUE(window->GameField()->isReadOnly());
}

// A style set on for a question and off again before INPUT: the answer and
// what is printed after it take the style as set off, as a line printed
// before the question does, whether an answer was typed or not.
TEST_F(CommandScripts, InputAndThePrintsAfterItKeepTheStyleSetBeforeIt)
{
    const struct {
        const char* on;
        const char* off;
    } styles[] = {
        {"SETFIELDSIZE 24", "SETFIELDSIZE 12"},
        {"SETFIELDFONT \"Courier\"", "SETFIELDFONT \"Geneva\""},
        {"SETFIELDBOLD 1", "SETFIELDBOLD 0"},
        {"SETFIELDITALIC 1", "SETFIELDITALIC 0"},
        {"SETFIELDUNDERLINE 1", "SETFIELDUNDERLINE 0"},
        {"SETFIELDCOLOR 255, 0, 0", "SETFIELDCOLOR 0, 0, 0"},
    };
    // find leaves its cursor at the end of the match, so the style read is that of the last
    // character found. A missing text is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const auto styleOf = [&](const QString& text) {
        const QTextCursor found = window->GameField()->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        return StyledTextDocument::style(found.charFormat());
    };
    for (const auto& style : styles) {
        for (const QString& answer : {QStringLiteral("Ann"), QString()}) {
            SCOPED_TRACE(std::string(style.on) + ", answer \"" + answer.toStdString() + "\"");
            // The style is set off before Plain as well, so that line shows what the answer and
            // After must look like whatever the card's initial style is.
            cardScript(1, kOpenCard,
                       lines({style.off, "PRINT \"Plain\"", style.on, "PRINT \"Question?\"", style.off, "INPUT",
                              "LET asked = 1"}));
            cardScript(1, kInput, lines({"PRINT \"After\"", "LET answered = 1"}));
            ASSERT_NE(start(), nullptr);
            ASSERT_TRUE(eventually([&] { return number("asked") == 1; }));
            const StyledTextStyle plain = styleOf(QStringLiteral("Plain"));
            // Guards against an empty comparison: if the on statement changed nothing, the checks
            // below would hold by themselves.
            EXPECT_NE(styleOf(QStringLiteral("Question?")), plain);
            QTest::keyClicks(window->GameField(), QStringLiteral("Bo"));
            // Typed at the start of the entry after the player went back there.
            QTest::keyClick(window->GameField(), Qt::Key_Backspace);
            // With both letters gone the insertion point follows the question's line end, where
            // the question's style could be picked up.
            QTest::keyClick(window->GameField(), Qt::Key_Backspace);
            QTest::keyClicks(window->GameField(), answer);
            QTest::keyClick(window->GameField(), Qt::Key_Return);
            ASSERT_TRUE(eventually([&] { return number("answered") == 1; }));
            EXPECT_EQ(window->GameField()->Text(), QStringLiteral("Plain\rQuestion?\r") + answer + QStringLiteral("\rAfter\r"));
            // An empty answer leaves no character to look up; the line printed by the Input script
            // is still checked.
            if (!answer.isEmpty())
                EXPECT_EQ(styleOf(answer), plain);
            EXPECT_EQ(styleOf(QStringLiteral("After")), plain);
            // Every round plays a game of its own: the session is marked as stopped before its
            // window goes, and start opens the next one.
            window->session().state.Running = false;
            delete window;
        }
    }
}

// Where the line of the field that holds `text` (or, without it, the
// insertion point) lies against the field's viewport: true when wholly inside.
bool inSight(const GameTextField& field, const QString& text = {})
{
    // cursorRect is already in viewport coordinates, unlike the block rectangle below.
    QRectF line = field.cursorRect();
    if (!text.isNull()) {
        const QTextBlock block = field.document()->find(text).block();
        EXPECT_TRUE(block.isValid()) << text.toStdString();
        // Document coordinates are moved up by the scroll position: a line at 500 to 515 with a
        // scroll of 400 lies at 100 to 115, in sight of a viewport 120 high; scrolled to 380 only,
        // it lies at 120 to 135 and is out of sight.
        line = field.document()->documentLayout()->blockBoundingRect(block).translated(0, -field.ScrollPosition());
    }
    return line.top() >= 0 && line.bottom() <= field.viewport()->height();
}

// PRINT and an open entry keep the line being written in sight of a field
// filled past its height; a card change shows the new card's text from its top.
TEST_F(CommandScripts, TheLineBeingWrittenStaysInSight)
{
    cardScript(1, kOpenCard,
               lines({"FOR I = 1 TO 40", "  PRINT \"Line\"", "NEXT", "INPUT", "LET after = 1"}));
    cardScript(1, kInput, lines({"FOR I = 1 TO 40", "  PRINT \"More\"", "NEXT", "PRINT \"Hello \" + INPUT$",
                                 "LET answered = 1"}));
    StyledText text;
    // Sixty lines let card two be scrolled, so position 0 later is a result and not the only
    // position possible.
    for (int i = 1; i <= 60; ++i)
        text.appendText(QStringLiteral("Card two, line %1\r").arg(i), StyledTextStyle());
    project->Cards[2]->RTFText = RtfWriter::write(text);
    cardScript(2, kOpenCard, "LET second = 1");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("after") == 1; }));
    GameTextField& field = *window->GameField();
    // Without an overflow of this size the last line could be in sight unscrolled and the checks
    // below would prove nothing.
    ASSERT_GT(field.document()->documentLayout()->documentSize().height(), 2 * field.viewport()->height());
    // The open entry: the insertion point and what is typed there.
    EXPECT_TRUE(inSight(field));
    QTest::keyClicks(&field, QStringLiteral("Ann"));
    EXPECT_TRUE(inSight(field, QStringLiteral("Ann")));
    // The Input script prints on into the read-only field.
    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return number("answered") == 1; }));
    EXPECT_TRUE(inSight(field, QStringLiteral("Hello Ann")));
    EXPECT_TRUE(inSight(field));

    window->session().ChangeCard(2);
    ASSERT_TRUE(eventually([&] { return number("second") == 1; }));
    EXPECT_EQ(field.ScrollPosition(), 0);
    EXPECT_TRUE(inSight(field, QStringLiteral("Card two, line 1")));
}

TEST_F(CommandScripts, ACancelledPromptSetsPromptCancelled)
{
    // Answers are handed out in the order given: nothing for the first prompt, which counts as
    // cancelled, then yes for the second.
    ScriptedDialogs::instance().answerText(std::nullopt);
    ScriptedDialogs::instance().answerText(QStringLiteral("yes"));
    cardScript(1, kOpenCard,
               lines({"LET a$ = PROMPT$(\"Sure?\")", "LET first = PROMPTCANCELLED", "LET b$ = PROMPT$(\"Sure?\")",
                      "LET second = PROMPTCANCELLED", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(text("a$"), "");
    EXPECT_EQ(number("first"), 1);
    EXPECT_EQ(text("b$"), "yes");
    // The answered prompt sets the flag back to 0, so it speaks only of the latest prompt.
    EXPECT_EQ(number("second"), 0);
}

TEST_F(CommandScripts, TextWindowAndAboutWindowShowTheirTexts)
{
    project->Settings.AboutTXT = QStringLiteral("Made by us");
    cardScript(1, kOpenCard,
               lines({"TEXTWINDOW \"Help\", \"one\" + CHR$(13) + \"two\", 300, 200", "LET sized = 1",
                      "TEXTWINDOW \"Again\", \"three\"", "ABOUTWINDOW", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    // Both TEXTWINDOW statements write to one window: it shows the title and body of the second
    // and the size of the first.
    TextWindow* text = existingWindow<TextWindow>();
    ASSERT_NE(text, nullptr);
    // Two arguments keep the size that four set.
    EXPECT_EQ(text->windowTitle(), QStringLiteral("Again"));
    EXPECT_EQ(text->EditField1->toPlainText(), QStringLiteral("three"));
    EXPECT_EQ(text->size(), QSize(300, 200));
    GameAbout* about = existingWindow<GameAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->StaticText1->text(), QStringLiteral("Made by us"));
    // Neither window stops the script or the game while it is open.
    EXPECT_TRUE(window->session().state.Running);
    text->close();
    about->close();
}

TEST_F(CommandScripts, MoveWindowAndSetWindowTitleChangeTheGameWindow)
{
    cardScript(1, kOpenCard, lines({"MOVEWINDOW 100, 120", "SETWINDOWTITLE \"My Game\"", "LET done = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(window->WindowLeft(), 100);
    EXPECT_EQ(window->WindowTop(), 120);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("My Game"));
}

// Each card shown names the window after the game and the card before its
// Open Card script runs; a title set there stays on that card.
TEST_F(CommandScripts, ATitleLastsUntilTheNextCardIsShown)
{
    // Showing the first card leaves this title in place: card 1 reads it back before setting its
    // own.
    globalScript(kOpenGame, "SETWINDOWTITLE \"Treasure Hunt\"");
    cardScript(1, kOpenCard, lines({"LET first$ = WINDOWTITLE$", "SETWINDOWTITLE \"Hall\"", "LET done = 1"}));
    cardScript(2, kOpenCard, lines({"LET second$ = WINDOWTITLE$", "LET done = 2"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(text("first$"), "Treasure Hunt");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hall"));
    window->session().ChangeCard(2);
    // No wait here: ChangeCard runs the new card's Open Card script before it returns.
    ASSERT_EQ(number("done"), 2);
    EXPECT_EQ(text("second$"), "Untitled - Card 2");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Card 2"));
    // Going back runs card 1's script again, which sets Hall once more over the name given to the
    // card.
    window->session().ChangeCard(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hall"));
}

// CLEAR keeps the style of the insertion point: at the start of a card's
// text just shown, the style that text begins with; after a SETFIELD
// command, the style that PRINT would have gone on with.
TEST_F(CommandScripts, PrintAfterClearTakesTheStyleOfTheInsertionPoint)
{
    StyledTextStyle title;
    title.size = 24;
    title.bold = true;
    title.color = QColor(0, 0, 255);
    StyledText text;
    text.appendText(QStringLiteral("Welcome\r"), title);
    text.appendText(QStringLiteral("You stand in a hall."), StyledTextStyle());
    // Both cards begin with the large blue title and end in default text, so the style found after
    // CLEAR tells which end of the text it came from.
    for (int card : {1, 2})
        project->Cards[card]->RTFText = RtfWriter::write(text);
    cardScript(1, kOpenCard, lines({"CLEAR", "PRINT \"first\"", "LET done = 1"}));
    // The SETFIELD command moves the style from the start of the text to its end, where PRINT goes
    // on: size 12 and not bold, with the red just set, instead of the title's 24 and bold.
    cardScript(2, kOpenCard, lines({"SETFIELDCOLOR 255, 0, 0", "CLEAR", "PRINT \"second\"", "LET done = 2"}));
    ASSERT_NE(start(), nullptr);
    const auto printed = [&] {
        QTextCursor cursor(window->GameField()->document());
        cursor.setPosition(1);
        return StyledTextDocument::style(cursor.charFormat());
    };
    ASSERT_TRUE(eventually([&] { return number("done") == 1; }));
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("first\r"));
    EXPECT_EQ(printed().size, 24);
    EXPECT_TRUE(printed().bold);
    EXPECT_EQ(printed().color, QColor(0, 0, 255));

    window->session().ChangeCard(2);
    ASSERT_EQ(number("done"), 2);
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("second\r"));
    EXPECT_EQ(printed().size, 12);
    EXPECT_FALSE(printed().bold);
    EXPECT_EQ(printed().color, QColor(255, 0, 0));
}

} // namespace
