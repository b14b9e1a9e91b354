#include "../shellfixture.h"

#include "framework/folderitem.h"
#include "framework/styledtextarea.h"
#include "model/rtfreader.h"
#include "model/rtfwriter.h"
#include "model/styledtextdocument.h"
#include "model/styledtextsamples.h"
#include "player/game/gametextfield.h"
#include "support/eventually.h"
#include "support/ink.h"
#include "support/openwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTextEdit>

namespace {
using StyledTextSamples::describe;

// The author's keys and another program's clipboard on the X server.
bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QString clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

// What a text area shows, without its cursor.
QImage shown(QTextEdit& area)
{
    area.setCursorWidth(0);
    return area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Equal pictures; else where each has ink.
::testing::AssertionResult alike(const QImage& actual, const QImage& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto box = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    return ::testing::AssertionFailure() << "ink at " << box(ink(actual)) << " where " << box(ink(expected))
                                         << " was expected, or other pixels differ";
}

// What a text area like that one shows of the text.
QImage shownAlike(const StyledText& text, QTextEdit& like)
{
    StyledTextArea area;
    area.setFrameStyle(QFrame::NoFrame);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFont(like.font());
    area.setPalette(like.palette());
    area.resize(like.size());
    StyledTextDocument::toDocument(text, *area.document());
    return shown(area);
}

// The author copies and pastes in the card text with the keyboard, then runs
// the game, saves and opens the project again: the card text each shows is
// the text the card stores, drawn alike.
class CardTextClipboardTest : public ShellTest {
protected:
    CardTextClipboardTest() { app->setPlayer(nullptr); } // the real game window
    ~CardTextClipboardTest() override
    {
        if (otherProgram.state() != QProcess::NotRunning) {
            otherProgram.kill();
            otherProgram.waitForFinished();
        }
        dialogs().reset();
    }

    // The project with one card of that text, its text area holding the keyboard focus.
    MainWin* openCard(const StyledText& text)
    {
        ProjectPtr project = smallProject(1);
        project->Cards[1]->RTFText = RtfWriter::write(text);
        project->Cards[1]->BGColor = QColor(255, 255, 255);
        MainWin* window = editor.openWith(project);
        EXPECT_TRUE(exposed(window));
        EXPECT_TRUE(activated(window));
        const QPoint inside = window->textArea()->mapToGlobal(QPoint(20, 10));
        EXPECT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
                             QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(eventually([&] { return window->textArea()->hasFocus(); }));
        return window;
    }

    static bool keys(const QStringList& keys) { return xdotool(QStringList{QStringLiteral("key")} + keys); }

    // Another program offers the HTML on the clipboard, as a browser does.
    bool offerHtml(const QByteArray& html)
    {
        otherProgram.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                     QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                     QStringLiteral("text/html"), QStringLiteral("-i")});
        if (!otherProgram.waitForStarted())
            return false;
        otherProgram.write(html);
        otherProgram.closeWriteChannel();
        return eventually([] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasHtml();
        });
    }

    // The editor shows the text, the game shows what the card stores, and so
    // does the project saved and opened again.
    void expectEverywhere(const StyledText& expected)
    {
        QTextEdit& typed = *editor.window()->textArea();
        EXPECT_EQ(describe(StyledTextDocument::fromDocument(*typed.document())).toStdString(),
                  describe(expected).toStdString());
        EXPECT_TRUE(alike(shown(typed), shownAlike(expected, typed))) << "the editor";

        ASSERT_TRUE(keys({QStringLiteral("ctrl+r")}));
        ASSERT_TRUE(eventually([&] { return editor.running() && existingWindow<GameWindow>(); }));
        const ProjectPtr project = editor.project();
        EXPECT_EQ(describe(RtfReader::read(project->Cards[1]->RTFText)).toStdString(), describe(expected).toStdString());
        GameTextField& field = *existingWindow<GameWindow>()->GameField();
        EXPECT_TRUE(alike(shown(field), shownAlike(expected, field))) << "the game";
        editor.setRunning(false);

        const QString path = dir.filePath(QStringLiteral("Pasted.qvproj"));
        dialogs().answerFile(FolderItem(path));
        ASSERT_TRUE(app->commands().save());
        ASSERT_TRUE(app->commands().open(FolderItem(path)));
        ASSERT_NE(editor.window(), nullptr);
        QTextEdit& reopened = *editor.window()->textArea();
        EXPECT_EQ(describe(StyledTextDocument::fromDocument(*reopened.document())).toStdString(),
                  describe(expected).toStdString());
        EXPECT_TRUE(alike(shown(reopened), shownAlike(expected, reopened))) << "the reopened editor";
    }

    QProcess otherProgram;
};
}

TEST_F(CardTextClipboardTest, CopiedCardTextPastesInEveryStyleItStores)
{
    StyledTextStyle hollow = StyledTextSamples::style(QStringLiteral("Geneva"), 24);
    hollow.bold = hollow.italic = hollow.underline = hollow.outline = hollow.shadow = hollow.condense = true;
    hollow.color = QColor(0, 0, 255);
    StyledTextStyle wide = StyledTextSamples::style(QStringLiteral("Monaco"), 18);
    wide.extend = true;
    wide.color = QColor(200, 0, 0);
    StyledText text;
    text.setAlignment(StyledText::Alignment::Center);
    text.appendText(QStringLiteral("Hollow"), hollow);
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Right);
    text.appendText(QStringLiteral("Wide"), wide);
    openCard(text);

    // All of it, pasted into a new paragraph at the end.
    ASSERT_TRUE(keys({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+shift+End"), QStringLiteral("ctrl+c")}));
    ASSERT_TRUE(eventually([] { return clipboardText() == QStringLiteral("Hollow\nWide"); })) << clipboardText().toStdString();
    ASSERT_TRUE(keys({QStringLiteral("ctrl+End"), QStringLiteral("Return"), QStringLiteral("ctrl+v")}));
    // The outlined word alone, pasted at the end and typed after.
    ASSERT_TRUE(keys({QStringLiteral("ctrl+Home"), QStringLiteral("shift+End"), QStringLiteral("ctrl+c")}));
    ASSERT_TRUE(eventually([] { return clipboardText() == QStringLiteral("Hollow"); })) << clipboardText().toStdString();
    ASSERT_TRUE(keys({QStringLiteral("ctrl+End"), QStringLiteral("ctrl+v")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("xyz")}));
    QTextEdit& area = *editor.window()->textArea();
    ASSERT_TRUE(eventually([&] { return area.toPlainText().endsWith(QStringLiteral("xyz")); }))
        << area.toPlainText().toStdString();

    StyledText expected = text;
    expected.appendParagraph();
    expected.setAlignment(StyledText::Alignment::Center);
    expected.appendText(QStringLiteral("Hollow"), hollow);
    expected.appendParagraph();
    expected.setAlignment(StyledText::Alignment::Right);
    expected.appendText(QStringLiteral("Wide"), wide);
    expected.appendText(QStringLiteral("Hollowxyz"), hollow);
    expectEverywhere(expected);
}

TEST_F(CardTextClipboardTest, RichTextOfAnotherProgramLandsInTheCardTextsStyles)
{
    StyledTextStyle green = StyledTextSamples::style(QStringLiteral("Geneva"), 18);
    green.color = QColor(91, 163, 30);
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green);
    openCard(text);
    ASSERT_TRUE(offerHtml("<meta charset=\"utf-8\"><p style=\"text-align: center;\"><span style=\"font-family: Arial, "
                          "sans-serif; font-size: 24px; color: rgb(200, 0, 0);\">Web <b>bold</b></span><span "
                          "style=\"font-size: 12pt;\"> <i>small</i></span></p>"));
    ASSERT_TRUE(keys({QStringLiteral("ctrl+End"), QStringLiteral("Return"), QStringLiteral("ctrl+v")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("!")}));
    QTextEdit& area = *editor.window()->textArea();
    ASSERT_TRUE(eventually([&] { return area.toPlainText().endsWith(QStringLiteral("!")); }))
        << area.toPlainText().toStdString();

    StyledTextStyle web = StyledTextSamples::style(QStringLiteral("Arial"), 24);
    web.color = QColor(200, 0, 0);
    StyledTextStyle bold = web;
    bold.bold = true;
    StyledTextStyle small = green;
    small.size = 12;
    StyledTextStyle italic = small;
    italic.italic = true;
    StyledText expected = text;
    expected.appendParagraph();
    expected.setAlignment(StyledText::Alignment::Center);
    expected.appendText(QStringLiteral("Web "), web);
    expected.appendText(QStringLiteral("bold"), bold);
    expected.appendText(QStringLiteral(" "), small);
    expected.appendText(QStringLiteral("small!"), italic);
    expectEverywhere(expected);
}
