#include "editor/editormenu.h"

#include "model/project/styledtextdocument.h"
#include "model/rtf/rtfreader.h"
#include "support/eventually.h"
#include "support/oneanswerclipboard.h"
#include "support/xinput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTextCursor>

namespace {
using CardTextKeysTest = EditorTest;

// The card editor window with the Edit menu in its menu bar.
class CardTextMenuTest : public EditorMenuTest {
protected:
    // Opens a card of that text and clicks at the end of it, as the author
    // does: the card text takes the keyboard focus.
    MainWin* openCard(const StyledText& text)
    {
        ProjectPtr project = cardProject(1);
        project->Cards[1]->RTFText = RtfWriter::write(text);
        MainWin* window = open(project);
        if (!exposed(window) || !XInput::focus(QString::number(window->winId())))
            return nullptr;
        QTextEdit* area = window->textArea();
        QTextCursor end(area->document());
        end.movePosition(QTextCursor::End);
        const int line = area->cursorRect(end).center().y();
        if (!XInput::clickAt(area->viewport()->mapToGlobal(QPoint(area->viewport()->width() - 4, line)))
            || !eventually([area] { return area->hasFocus(); }))
            return nullptr;
        return window;
    }

    static bool keys(const QStringList& keys)
    {
        return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
    }

    // The items of the Edit menu that can be chosen as it stands.
    static QString offeredNow()
    {
        QStringList on;
        for (const char* name :
             {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "FindMenuItem"})
            if (item(name)->Enabled())
                on << QString::fromLatin1(name);
        return on.join(QLatin1Char(' '));
    }
};
}

// With no game running the author presses Ctrl+Alt+. (the request that ends
// a run) in the card text: it types nothing, and the card keeps only what was
// typed around it.
TEST_F(CardTextKeysTest, TheCancelChordIsNeverTypedIntoTheCardText)
{
    MainWin* window = open(cardProject(1));
    ASSERT_TRUE(exposed(window));
    ASSERT_TRUE(XInput::focus(QString::number(window->winId())));
    QTextEdit* area = window->textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    ASSERT_TRUE(eventually([&] { return area->hasFocus(); }));

    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("ctrl+alt+period"), QStringLiteral("ctrl+alt+period"),
                                 QStringLiteral("space"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return text(*window).endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(text(*window), QStringLiteral("Card 1 x"));
    window->SaveTextData();
    EXPECT_EQ(RtfReader::read(window->cardDocument().project()->Cards[1]->RTFText).plainText(),
              QStringLiteral("Card 1 x"));
}

// The author types in the card text while another program holds text on the
// clipboard and answers one request for it: the Edit menu offers Undo, Paste
// and Select All, not Find, and its Paste takes the other program's text;
// its Select All and Cut act on the card text too.
TEST_F(CardTextMenuTest, TheEditMenuActsOnTheCardTextWithTheFocus)
{
    MainWin* window = openCard(StyledText::fromPlainText(QStringLiteral("Card 1")));
    ASSERT_NE(window, nullptr);
    QTextEdit* area = window->textArea();
    ASSERT_TRUE(keys({QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(eventually([&] { return area->toPlainText() == QStringLiteral("Card 1ab"); }));
    OneAnswerClipboard clipboard("hello");
    ASSERT_TRUE(clipboard.offered());

    QMenu* menu = XInput::openMenuOf(window, item("EditPaste"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(offeredNow().toStdString(), "EditUndo EditPaste EditSelectAll");
    ASSERT_TRUE(XInput::clickAt(menu->mapToGlobal(menu->actionGeometry(item("EditPaste")->action()).center())));
    ASSERT_TRUE(eventually([&] { return area->toPlainText() == QStringLiteral("Card 1abhello"); }));

    ASSERT_TRUE(XInput::clickMenuItem(window, item("EditSelectAll")));
    ASSERT_TRUE(eventually([&] { return area->textCursor().selectedText() == QStringLiteral("Card 1abhello"); }));
    ASSERT_TRUE(XInput::clickMenuItem(window, item("EditCut")));
    ASSERT_TRUE(eventually([&] { return area->toPlainText().isEmpty(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Card 1abhello"));
    EXPECT_TRUE(area->hasFocus());
}

// Ctrl+V in the card text while another program answers one request for its
// text: the menu's enabling, refreshed before the key, leaves that answer to
// the paste.
TEST_F(CardTextMenuTest, CtrlVTakesTheTextOfAProgramThatAnswersOnce)
{
    MainWin* window = openCard(StyledText::fromPlainText(QStringLiteral("Card 1")));
    ASSERT_NE(window, nullptr);
    OneAnswerClipboard clipboard("ONE");
    ASSERT_TRUE(clipboard.offered());
    ASSERT_TRUE(keys({QStringLiteral("ctrl+v"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return text(*window).endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(text(*window), QStringLiteral("Card 1ONEx"));
}

// Fifty quick keys at the card text's limit: the first tells the author,
// every other only sounds, also those that come while the message is up.
TEST_F(CardTextMenuTest, FiftyQuickKeysAtTheLimitGiveOneMessage)
{
    MainWin* window = openCard(cardTextFiller(0));
    ASSERT_NE(window, nullptr);
    const QString full = text(*window);
    window->SetAltered(false);
    dialogs().reset();
    QProcess typist;
    // The message stays up until every key has come: each sounds, the
    // message's own sound the first.
    dialogs().setOnShow([&](const ScriptedDialogs::Shown&) {
        EXPECT_TRUE(eventually([&] { return typist.state() == QProcess::NotRunning && dialogs().beeps() >= 50; }));
    });
    typist.start(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QString(50, QLatin1Char('y'))});
    ASSERT_TRUE(typist.waitForStarted());
    ASSERT_TRUE(eventually([&] { return typist.state() == QProcess::NotRunning; }));
    QCoreApplication::processEvents();
    dialogs().setOnShow({});
    EXPECT_EQ(typist.exitCode(), 0);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().beeps(), 50);
    EXPECT_EQ(text(*window), full);
    EXPECT_FALSE(window->GetAltered());
}
