/*
 * Checks the windows a running game puts up beside its own: the about box, the variables viewer,
 * the desktop backdrop, the text window and the Go To Card prompt. Most tests adjust the fixture's
 * setup, start a run and drive it through the game window or its session, then look the resulting
 * window up with existingWindow. Settings and variables have to be in the setup before the start,
 * since the run is made from it. Dialogs are answered by the shared ScriptedDialogs, which also
 * records what was shown.
 */
#include "../gamefixture.h"

#include "framework/graphics/fontmapper.h"
#include "framework/windows/menuhandlers.h"
#include "framework/core/platform.h"
#include "framework/dialogs/showntext.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "player/game/textwindow.h"
#include "player/game/variableswindow.h"
#include "support/openwindow.h"
#include "../startedgame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace {

class RuntimeWindows : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The scripted dialogs are one shared instance, so answers and records left by another
        // test are cleared here and again in TearDown.
        ScriptedDialogs::instance().reset();
    }
    void TearDown() override
    {
        ScriptedDialogs::instance().reset();
        GameFixture::TearDown();
    }

    // Two number variables, one string variable, one array of each kind.
    void declareVariables()
    {
        // The order within a kind gives the index the tests use: score is number 0 and speed
        // number 1.
        CompiledTables& tables = *setup.program;
        tables.GetNumberVariable("score");
        tables.GetNumberVariable("speed");
        tables.GetStringVariable("name$");
        tables.GetNumberArray("board");
        tables.GetStringArray("words$");
    }

    // Gives each row as "name=value", top to bottom, so one comparison covers order, names and
    // values.
    QStringList rows(const VariablesWindow& viewer)
    {
        QStringList texts;
        for (int r = 0; r < viewer.ListBox1->rowCount(); ++r)
            texts << viewer.ListBox1->item(r, 0)->text() + QLatin1Char('=') + viewer.ListBox1->item(r, 1)->text();
        return texts;
    }
};

TEST_F(RuntimeWindows, TheAboutBoxFitsItsText)
{
    const QString oneLine = QStringLiteral("Made by us");
    const QString longText = QStringLiteral("A game about a long journey through many cards, with a text that "
                                            "wraps over several lines of the about box.");
    // Measuring with this font and the width of 280 gives the expected height on whatever fonts
    // the machine has, instead of a fixed number.
    const QFontMetrics metrics(FontMapper::font(QStringLiteral("System"), 13));
    for (const QString& text : {oneLine, longText}) {
        SCOPED_TRACE(text.toStdString());
        const int h = metrics.boundingRect(QRect(0, 0, 280, 100000), Qt::TextWordWrap | Qt::AlignHCenter, text).height();
        Window::make<GameAbout>()->AboutWindow(text);
        GameAbout* box = existingWindow<GameAbout>();
        ASSERT_NE(box, nullptr);
        // The rest of the box takes 108 pixels, so a text 16 high would give a box 124 high.
        EXPECT_EQ(box->Height(), h + 108);
        EXPECT_EQ(box->StaticText1->height(), h);
        EXPECT_EQ(box->StaticText1->text(), text);
        // The bottom-locked controls keep their distance from the bottom.
        EXPECT_EQ(box->PlainText[0]->y(), h + 26);
        EXPECT_EQ(box->PlainText[1]->y(), h + 40);
        EXPECT_EQ(box->PushButton1->y(), h + 68);
        box->PushButton1->click();
        // The box may go only after the click returns; the next round must not find the old one.
        ASSERT_TRUE(eventually([] { return existingWindow<GameAbout>() == nullptr; }));
    }
    // Proves that the long text really wraps here; otherwise both rounds would test a single line.
    EXPECT_GT(metrics.boundingRect(QRect(0, 0, 280, 100000), Qt::TextWordWrap, longText).height(),
              metrics.height());

    // With no text the height h is 0 and everything also moves up by 12: 108 - 12 = 96, 26 - 12 =
    // 14 and 68 - 12 = 56.
    Window::make<GameAbout>()->AboutWindow(QString());
    GameAbout* box = existingWindow<GameAbout>();
    EXPECT_EQ(box->Height(), 96);
    EXPECT_EQ(box->PlainText[0]->y(), 14);
    EXPECT_EQ(box->PushButton1->y(), 56);
}

TEST_F(RuntimeWindows, TheViewerShowsARowPerVariableAndArray)
{
    declareVariables();
    start();
    ScriptVariables& values = window->session().state.Variables;
    // Brings the values in line with the declared variables before the test stores into them by
    // index.
    values.Reset(*setup.program);
    values.NumberVariables[0] = 3;
    values.NumberVariables[1] = 2.5;
    values.StringVariables[0] = "Ann é";
    // An array's row shows its kind and element count, here Number(10); words$ is left alone and
    // shows String(0).
    values.NumberArrays[0].thearray.resize(10);
    window->_DebugShowVariable_Action();
    VariablesWindow* viewer = existingWindow<VariablesWindow>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(window->session().state.VarWinOpen);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Variables"));
    EXPECT_EQ(rows(*viewer), (QStringList{QStringLiteral("score=3"), QStringLiteral("speed=2.5"),
                                          QStringLiteral("name$=Ann é"), QStringLiteral("board=Number(10)"),
                                          QStringLiteral("words$=String(0)")}));
    // Row 3 is board: an array has its value underlined, but not its name.
    EXPECT_TRUE(viewer->ListBox1->item(3, 1)->font().underline());
    EXPECT_FALSE(viewer->ListBox1->item(3, 0)->font().underline());

    // One row at a time, through the host; other kinds and missing rows change nothing.
    values.NumberArrays[0].thearray.resize(2);
    values.StringArrays[0].thearray.resize(4);
    values.StringVariables[0] = "Bo";
    // The arguments are the index within a kind, then the kind: 0 number, 1 string, 2 number
    // array, 3 string array. The rows of earlier kinds come first, so index 0 of kind 3 is row 2 +
    // 1 + 1 + 0 = 4, words$.
    window->session().UpdateRow(0, 2);
    window->session().UpdateRow(0, 3);
    window->session().UpdateRow(0, 1);
    // Kind 4 does not exist, and neither do number variables -1 and 9; the comparison below shows
    // that these calls leave the rows alone.
    window->session().UpdateRow(0, 4);
    window->session().UpdateRow(-1, 0);
    window->session().UpdateRow(9, 0);
    EXPECT_EQ(rows(*viewer), (QStringList{QStringLiteral("score=3"), QStringLiteral("speed=2.5"),
                                          QStringLiteral("name$=Bo"), QStringLiteral("board=Number(2)"),
                                          QStringLiteral("words$=String(4)")}));
    // After RESET the list is empty and later stores write nowhere.
    window->session().DeleteAllRows();
    window->session().UpdateRow(1, 0);
    EXPECT_EQ(viewer->ListBox1->rowCount(), 0);

    // Wider: the value column takes the rest.
    viewer->resize(400, viewer->height());
    // The resize reaches the list through the event loop. The list is 2 wider than the window, and
    // its columns add up to it: 100 + 302 = 402.
    ASSERT_TRUE(eventually([&] { return viewer->ListBox1->width() == 402; }));
    EXPECT_EQ(viewer->ListBox1->columnWidth(0), 100);
    EXPECT_EQ(viewer->ListBox1->columnWidth(1), 302);

    viewer->close();
    // Closing the viewer clears the flag, and a later update must not bring the viewer back.
    EXPECT_FALSE(window->session().state.VarWinOpen);
    window->session().UpdateRow(0, 0);
    EXPECT_EQ(existingWindow<VariablesWindow>(), nullptr);
}

// A long text shows its head in its row, when the viewer opens and at each change.
TEST_F(RuntimeWindows, TheViewerShowsTheHeadOfALongText)
{
    declareVariables();
    start();
    ScriptVariables& values = window->session().state.Variables;
    values.Reset(*setup.program);
    // A megabyte of one-byte letters with a two-byte character at the very end, far beyond what a
    // row shows.
    const QByteArray text = QByteArray(1024 * 1024, 'a') + "\xC3\xA9";
    values.StringVariables[0] = text;
    window->_DebugShowVariable_Action();
    VariablesWindow* viewer = existingWindow<VariablesWindow>();
    ASSERT_NE(viewer, nullptr);
    const QString head = ShownText::head(text, ShownText::Row);
    EXPECT_EQ(head, QString(ShownText::Row.characters, QLatin1Char('a')) + ShownText::Ellipsis);
    // name$ is in row 2, after the two number variables.
    EXPECT_EQ(viewer->ListBox1->item(2, 1)->text(), head);
    // The new first letter changes the head too, so a row that was not refreshed would fail the
    // comparison.
    values.StringVariables[0] = "b" + text;
    window->session().UpdateRow(0, 1);
    EXPECT_EQ(viewer->ListBox1->item(2, 1)->text(), ShownText::head("b" + text, ShownText::Row));
    viewer->close();
}

TEST_F(RuntimeWindows, TheBackdropCoversTheScreenAndHandsTheFrontBack)
{
    // Set before the start, as the backdrop is wanted only by a run with this setting.
    setup.project->Settings.HideDesk = true;
    declareVariables();
    start();
    window->show();
    DesktopShield* shield = window->ShowDesktopShield();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shield->geometry(), screen);
    // The backdrop must go on covering the whole primary screen, so a move has no lasting effect.
    shield->move(40, 40);
    EXPECT_EQ(shield->geometry(), screen);

    // Before the first card: activation brings nothing forward and makes no viewer.
    shield->Event_Activate();
    EXPECT_EQ(existingWindow<VariablesWindow>(), nullptr);

    // A click brings the viewer and the game window forward (shown here, as both were hidden).
    window->_DebugShowVariable_Action();
    existingWindow<VariablesWindow>()->hide();
    window->hide();
    QTest::mouseClick(shield, Qt::LeftButton);
    EXPECT_TRUE(existingWindow<VariablesWindow>()->isVisible());
    EXPECT_TRUE(window->isVisible());

    // The end of the run closes it; a run without HideDesk makes none.
    window->session().CloseUpGame(true);
    EXPECT_EQ(existingWindow<DesktopShield>(), nullptr);
    EXPECT_EQ(existingWindow<VariablesWindow>(), nullptr);
}

// Records the run's windows as they are shown, in order.
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the filter sees events of every object; the cast keeps the
        // program's own windows and drops plain widgets.
        if (event->type() == QEvent::Show && qobject_cast<Window*>(watched))
            names << QString::fromLatin1(watched->metaObject()->className());
        // Returning false lets the event go on to its receiver, so watching does not alter the
        // run.
        return false;
    }
    QStringList names;
};

TEST_F(RuntimeWindows, TheRunPutsUpTheBackdropAndTheViewerAsAskedBeforeTheFirstCard)
{
    declareVariables();
    const struct {
        bool hideDesk;
        bool showVariables;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "HideDesk " << c.hideDesk << ", viewer " << c.showVariables);
        setup.project->Settings.HideDesk = c.hideDesk;
        setup.showVariables = c.showVariables;
        ShownWindows shown;
        // The filter is on just while the run starts, so windows shown later are not recorded.
        qApp->installEventFilter(&shown);
        window = startedGame(setup, 1, &executor);
        qApp->removeEventFilter(&shown);
        ASSERT_NE(window, nullptr);

        // Backdrop, then viewer, then the game window in front of both.
        QStringList expected;
        if (c.hideDesk)
            expected << QStringLiteral("DesktopShield");
        if (c.showVariables)
            expected << QStringLiteral("VariablesWindow");
        QStringList others = shown.names;
        // The game window may be shown more than once, so it is left out of the order check; that
        // it comes last is checked separately.
        others.removeAll(QStringLiteral("GameWindow"));
        EXPECT_EQ(others, expected);
        ASSERT_FALSE(shown.names.isEmpty());
        EXPECT_EQ(shown.names.last(), QStringLiteral("GameWindow"));
        EXPECT_EQ(existingWindow<DesktopShield>() != nullptr, c.hideDesk);
        EXPECT_EQ(window->session().state.VarWinOpen, c.showVariables);
        // Five rows, one for each variable and array declared above, show that the viewer is
        // already filled when the run begins.
        if (VariablesWindow* viewer = existingWindow<VariablesWindow>())
            EXPECT_EQ(viewer->ListBox1->rowCount(), 5);
        else
            EXPECT_FALSE(c.showVariables);

        window->session().CloseUpGame(true);
        EXPECT_EQ(existingWindow<DesktopShield>(), nullptr);
        EXPECT_EQ(existingWindow<VariablesWindow>(), nullptr);
        // Destroys windows still waiting for deletion, so that the next case does not find them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// X refuses a long title, and a text area lays out all it holds: the game
// window and the text window show the head of a long text.
TEST_F(RuntimeWindows, TitlesAndTheTextWindowShowTheHeadOfALongText)
{
    start();
    const QString text(16 * 1024 * 1024, QLatin1Char('x'));
    window->SetWindowTitle(text);
    // Titles and pages have limits of their own, hence the different second arguments to head in
    // this test.
    EXPECT_EQ(window->windowTitle(), ShownText::head(text, ShownText::Title));
    window->SetTextWindow(text, text);
    TextWindow* shown = existingWindow<TextWindow>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), ShownText::head(text, ShownText::Title));
    // One long word, as it is.
    EXPECT_EQ(shown->EditField1->toPlainText(), ShownText::head(text, ShownText::Page));
    shown->close();
}

TEST_F(RuntimeWindows, TheTextWindowSizesThenCentresAndClosesAlone)
{
    start();
    window->SetTextWindow(QStringLiteral("Story"), QStringLiteral("Once\rupon"));
    TextWindow* text = existingWindow<TextWindow>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->size(), QSize(400, 250));
    // A second call fills the window that is already open, as the comparison of pointers below
    // confirms.
    window->SetTextWindow(QStringLiteral("Story 2"), QStringLiteral("More"));
    // Size before centring: half of 600 by 400 gives the offsets 300 and 200 checked below, while
    // the first size of 400 by 250 would give 200 and 125.
    window->SetTextWindowSize(600, 400);
    window->CenterTextWindow();
    EXPECT_EQ(existingWindow<TextWindow>(), text);
    EXPECT_EQ(text->windowTitle(), QStringLiteral("Story 2"));
    EXPECT_EQ(text->EditField1->toPlainText(), QStringLiteral("More"));
    EXPECT_TRUE(text->EditField1->isReadOnly());
    EXPECT_EQ(text->size(), QSize(600, 400));
    const QSize screen = Platform::mainScreenSize();
    EXPECT_EQ(text->y(), screen.height() / 2 - 200);
    EXPECT_EQ(text->x(), screen.width() / 2 - 300);

    MenuHandlers::dispatch(QStringLiteral("FileClose"));
    text->close();
    EXPECT_EQ(existingWindow<TextWindow>(), nullptr);
    // Closing the text window ends neither the run nor the game window.
    EXPECT_TRUE(window->session().state.Running);
    EXPECT_NE(existingWindow<GameWindow>(), nullptr);
}

TEST_F(RuntimeWindows, GoToCardTakesFiveDigits)
{
    // The highest card number becomes 65535, so 65536 fits the five-digit field and is still one
    // too high.
    setup.project->Settings.numcards = 65535;
    start();
    window->session().ChangeCard(1);
    struct Case {
        // No value means that the prompt was cancelled, while an empty string means that it was
        // accepted with nothing typed.
        std::optional<QString> typed;
        int card;
        bool refused;
    };
    // The cases build on each other: the first goes to card 3, and the refused and cancelled ones
    // must leave the game there.
    const Case cases[] = {{QStringLiteral("3"), 3, false},
                          {QStringLiteral("65536"), 3, true},
                          {QString(), 3, true},
                          {std::nullopt, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("<cancel>")).toStdString());
        // Clears the record too, so the count below covers this case alone.
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answerText(c.typed);
        window->_DebugGotocard_Action();
        const auto& shown = ScriptedDialogs::instance().shown();
        ASSERT_GE(shown.size(), 1u);
        EXPECT_EQ(shown[0].textPrompt.maximumLength, 5);
        EXPECT_TRUE(shown[0].textPrompt.numbersOnly);
        EXPECT_EQ(shown[0].textPrompt.title, QStringLiteral("Go To Card"));
        EXPECT_EQ(window->card(), c.card);
        // A refusal puts up a second dialog after the prompt; a valid number and a cancel show the
        // prompt alone.
        EXPECT_EQ(shown.size() == 2, c.refused);
    }
    ScriptedDialogs::instance().reset();
    ScriptedDialogs::instance().answerText(QStringLiteral("65536"));
    window->_DebugGotocard_Action();
    // Entry 0 is the prompt and entry 1 the refusal; value() gives an empty text if there was
    // none, so the check fails without reading past the end.
    EXPECT_TRUE(shownTexts().value(1).startsWith(QStringLiteral("Sorry, 65536 is not a valid card for this project.")));
    EXPECT_EQ(window->card(), 3);
}

} // namespace
