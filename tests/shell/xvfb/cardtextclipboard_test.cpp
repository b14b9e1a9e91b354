#include "../shellfixture.h"

#include "framework/files/folderitem.h"
#include "editor/cardtext/cardtextarea.h"
#include "editor/cardtext/cardtextfiles.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/controls/styledtextarea.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "model/styledtextsamples.h"
#include "player/game/gametextfield.h"
#include "support/clipboardowner.h"
#include "support/eventually.h"
#include "support/ink.h"
#include "support/watchedfifo.h"
#include "support/openwindow.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QTemporaryDir>
#include <QUrl>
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
    bool offerHtml(const QByteArray& html) { return offer(QStringLiteral("text/html"), html); }

    // Another program offers the data on the clipboard as that type alone.
    bool offer(const QString& type, const QByteArray& data)
    {
        otherProgram.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                     QStringLiteral("clipboard"), QStringLiteral("-t"), type,
                                                     QStringLiteral("-i")});
        if (!otherProgram.waitForStarted())
            return false;
        otherProgram.write(data);
        otherProgram.closeWriteChannel();
        return eventually([type] {
            const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
            return offered && offered->hasFormat(type);
        });
    }

    // Pastes at the end of the card text, in a paragraph of its own, and
    // types "!" after it; true once the typed mark has arrived.
    bool pasteAtTheEnd()
    {
        if (!keys({QStringLiteral("ctrl+End"), QStringLiteral("Return"), QStringLiteral("ctrl+v")})
            || !xdotool({QStringLiteral("type"), QStringLiteral("!")}))
            return false;
        QTextEdit& area = *editor.window()->textArea();
        return eventually([&] { return area.toPlainText().endsWith(QStringLiteral("!")); });
    }

    // Pastes with the keys at the end of the card text, which holds the
    // text: the message comes, the text and its changed mark stay as they
    // were, and typing goes on there.
    void expectPasteRefused(const StyledText& text, const QString& message)
    {
        editor.window()->document().setChanged(false);
        dialogs().reset();
        ASSERT_TRUE(keys({QStringLiteral("ctrl+End"), QStringLiteral("ctrl+v")}));
        ASSERT_TRUE(eventually([&] { return !dialogs().texts().isEmpty(); }));
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        QTextEdit& area = *editor.window()->textArea();
        EXPECT_EQ(describe(StyledTextDocument::fromDocument(*area.document())).toStdString(),
                  describe(text).toStdString());
        EXPECT_FALSE(editor.altered());

        const QString typed = area.toPlainText() + QStringLiteral("!");
        ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("!")}));
        ASSERT_TRUE(eventually([&] { return area.toPlainText() == typed; }));
    }

    // Drags the data over the end of the card text and drops it there, with
    // the keys held that choose the action; the actions the drag over the
    // text and the drop were answered with go to moving and taken.
    bool drop(const QMimeData& data, Qt::DropActions offered = Qt::CopyAction,
              Qt::KeyboardModifiers held = Qt::NoModifier, Qt::DropAction* taken = nullptr,
              Qt::DropAction* moving = nullptr)
    {
        QWidget* viewport = editor.window()->textArea()->viewport();
        const QPointF end(viewport->width() - 2, viewport->height() - 2);
        QDragEnterEvent enter(end.toPoint(), offered, &data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(viewport, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(end.toPoint(), offered, &data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(viewport, &move);
        if (moving)
            *moving = move.dropAction();
        QDropEvent dropped(end, offered, &data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(viewport, &dropped);
        if (taken)
            *taken = dropped.dropAction();
        return dropped.isAccepted();
    }

    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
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

    StyledTextStyle web = StyledTextSamples::style(QStringLiteral("Arial"), 18);  // 24 CSS pixels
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

namespace {
// What LibreOffice puts on the clipboard for a styled line and a bullet item (short).
const QByteArray WriterRtf = R"({\rtf1\ansi\deff4{\fonttbl{\f4\fswiss\fprq2\fcharset0 Liberation Sans{\*\falt Arial};}}
{\colortbl;\red0\green0\blue0;\red201\green33\blue30;}
{\stylesheet{\s0\snext0\ql\cf0\loch\f4\fs24\lang1033 Normal;}}
{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}
\pard\plain \s0\ql\cf0\loch\f4\fs24\lang1033{\rtlch \ltrch\loch\fs30
Big }{\b\cf2\rtlch \ltrch\loch\fs30
red}
\par \pard\plain \s0\ilvl0\ls1\fi-360\li720\ql\cf0\loch\f4\fs24\lang1033{\listtext\pard\plain \u8226\'95\tab}\ilvl0\ls1 {\rtlch \ltrch\loch
One}})";

// The card text of one green line, and that line followed by the text of WriterRtf.
StyledTextStyle green()
{
    StyledTextStyle style = StyledTextSamples::style(QStringLiteral("Geneva"), 18);
    style.color = QColor(91, 163, 30);
    return style;
}

StyledText withWriterText(StyledText text, const QString& after)
{
    StyledTextStyle big = StyledTextSamples::style(QStringLiteral("Liberation Sans"), 15);
    big.color = green().color;
    StyledTextStyle red = big;
    red.bold = true;
    red.color = QColor(201, 33, 30);
    StyledTextStyle item = big;
    item.size = 12;
    text.appendText(QStringLiteral("Big "), big);
    text.appendText(QStringLiteral("red"), red);
    text.appendParagraph();
    text.appendText(QStringLiteral("\u2022\tOne") + after, item);
    return text;
}
}

TEST_F(CardTextClipboardTest, RtfOfAnotherProgramAloneOnTheClipboardPastesInItsStylesAndMarkers)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    ASSERT_TRUE(offer(QStringLiteral("text/rtf"), WriterRtf));
    ASSERT_TRUE(pasteAtTheEnd());

    StyledText expected = text;
    expected.appendParagraph();
    expectEverywhere(withWriterText(expected, QStringLiteral("!")));
}

// A word processor's report longer than a card stores, pasted with the keys
// from another program: the message tells, the card text stays as it was,
// and typing goes on there.
TEST_F(CardTextClipboardTest, RtfTooLongToBeStoredIsRefusedAndTheCardTextStays)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    QByteArray report = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}})";
    for (int i = 1; i <= 1300; ++i)
        report += "\\pard Paragraph " + QByteArray::number(i) + R"( of the report, {\b bold} and {\i italic} words.\par
)";
    report += "}";
    ASSERT_TRUE(offer(QStringLiteral("text/rtf"), report));
    expectPasteRefused(text, QStringLiteral("The text of card 1 is too long to be stored.\n\nA card's styled text may "
                                            "take at most 65535 bytes. Shorten the text or use fewer styles; the card "
                                            "keeps its former text."));
}

TEST_F(CardTextClipboardTest, RtfBesidePlainTextPastesTheRtfUnderEachTypeOtherProgramsUse)
{
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")}) {
        SCOPED_TRACE(type.toStdString());
        const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
        openCard(text);
        auto* offered = new QMimeData;
        offered->setText(QStringLiteral("Big red\nOne"));
        offered->setData(type, WriterRtf);
        QGuiApplication::clipboard()->setMimeData(offered);
        ASSERT_TRUE(pasteAtTheEnd());
        StyledText expected = text;
        expected.appendParagraph();
        EXPECT_EQ(describe(StyledTextDocument::fromDocument(*editor.window()->textArea()->document())).toStdString(),
                  describe(withWriterText(expected, QStringLiteral("!"))).toStdString());
    }
}

namespace {
// What a word processor offers for a note with camera photographs: RTF
// larger than a paste takes, most of it the pictures' digits.
QByteArray noteWithPhotos()
{
    QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Liberation Sans;}}\pard\plain\f0\fs30 A note )"
                     R"({\*\shppict{\pict\jpegblip )";
    rtf += QByteArray(PasteChoice::MaxBytes, 'a');
    return rtf + "}}\\par}";
}
}

// The word processor offers the note's HTML beside its RTF: the HTML's
// text lands in its styles, at once, for the RTF is not asked for whole.
TEST_F(CardTextClipboardTest, AHugeRtfBesideSmallHtmlPastesTheHtmlsText)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    const QByteArray html = R"(<p><span style="font-size: 15pt">A note</span> <b>in bold</b></p>)";
    ClipboardOwner owner({{QStringLiteral("text/rtf"), noteWithPhotos()},
                          {QStringLiteral("text/html"), html},
                          {QStringLiteral("text/plain"), "A note in bold"}});
    ASSERT_TRUE(owner.offered());
    editor.window()->document().setChanged(false);
    dialogs().reset();
    ASSERT_TRUE(pasteAtTheEnd());

    StyledTextStyle large = green();
    large.size = 15;
    StyledTextStyle bold = green();
    bold.bold = true;
    StyledText expected = text;
    expected.appendParagraph();
    expected.appendText(QStringLiteral("A note"), large);
    expected.appendText(QStringLiteral(" "), green());
    expected.appendText(QStringLiteral("in bold!"), bold);
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(*editor.window()->textArea()->document())).toStdString(),
              describe(expected).toStdString());
    EXPECT_TRUE(editor.altered());
    EXPECT_TRUE(dialogs().shown().empty());
}

// The same RTF alone: the author is told and nothing changes. (Its owner
// announces its size, so the paste is refused before any of it comes,
// however busy the machine; an owner that announces none is left where its
// pieces pass the bound, as the clipboard reader's own tests show.)
TEST_F(CardTextClipboardTest, AHugeRtfAloneIsToldAndChangesNothing)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    ClipboardOwner owner({{QStringLiteral("text/rtf"), noteWithPhotos()}});
    ASSERT_TRUE(owner.offered());
    expectPasteRefused(text, QStringLiteral("Nothing could be pasted.\n\nThe program it was copied from offers it "
                                            "only in a form larger than a paste takes here (64 MB). Copy a smaller "
                                            "part."));
}

// A page naming a style sheet in a file: the file is never read, so its
// styles never show; the page's own text lands.
TEST_F(CardTextClipboardTest, PastedHtmlLoadsNoStyleSheetItNames)
{
    const QString sheet = file(QStringLiteral("sheet.css"), "span { color: #ff0000; font-size: 40pt }");
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    ASSERT_TRUE(offerHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><span>Web</span>"
                                         "</body></html>").arg(QUrl::fromLocalFile(sheet).toString()).toUtf8()));
    ASSERT_TRUE(pasteAtTheEnd());
    StyledText expected = text;
    expected.appendParagraph();
    expected.appendText(QStringLiteral("Web!"), green());
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(*editor.window()->textArea()->document())).toStdString(),
              describe(expected).toStdString());
}

// Dropped RTF and dropped .rtf files land as pasted RTF does and mark the
// project changed; a dropped file of another kind never becomes its address,
// and is refused in the card text's own words.
TEST_F(CardTextClipboardTest, DroppedRtfAndRtfFilesLandAndOtherFilesNeverBecomeText)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    QTextEdit& area = *editor.window()->textArea();
    editor.window()->document().setChanged(false);

    QMimeData notes;
    notes.setUrls({QUrl::fromLocalFile(file(QStringLiteral("notes.txt"), "just text"))});
    notes.setText(QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt"))).toString());
    dialogs().reset();
    EXPECT_FALSE(drop(notes));
    ASSERT_TRUE(eventually([this] { return !dialogs().texts().isEmpty(); }));
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("\u201Cnotes.txt\u201D is not an RTF file.\n\nOnly RTF "
                                                            "files become card text; other files are not read.")});
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Card"));
    EXPECT_FALSE(editor.altered());
    dialogs().reset();

    QMimeData data;
    data.setData(QStringLiteral("text/rtf"), WriterRtf);
    ASSERT_TRUE(drop(data));
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(*area.document())).toStdString(),
              describe(withWriterText(text, QString())).toStdString());
    EXPECT_TRUE(editor.altered());

    QTextEdit& fresh = *openCard(text)->textArea();
    editor.window()->document().setChanged(false);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("Letter.RTF"), WriterRtf))});
    ASSERT_TRUE(drop(files));
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(*fresh.document())).toStdString(),
              describe(withWriterText(text, QString())).toStdString());
    EXPECT_TRUE(editor.altered());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs().shown().empty());
}

// A dropped RTF file is read a piece at a time, as large as a word
// processor writes it with its pictures, which the reader leaves out; it is
// read, never taken.
TEST_F(CardTextClipboardTest, ALargeDroppedRtfFileWithAPictureLandsStyled)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    QTextEdit& area = *openCard(text)->textArea();
    editor.window()->document().setChanged(false);
    const QByteArray photo = "{\\pict\\jpegblip\\picw6000\\pich4000 "
                             + QByteArray("ffd8ffe000104a46494600010101004800480000ffdb0043000302020302020303030304030304")
                                   .repeated(3)
                                   .append('\n')
                                   .repeated(100'000)
                             + "}";
    QByteArray rtf = WriterRtf;
    rtf.insert(rtf.indexOf("\\par "), photo);
    ASSERT_GT(rtf.size(), 20'000'000);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("Photo note.rtf"), rtf))});
    // Moved with Shift, it is answered as a copy all along: the file manager keeps the file.
    Qt::DropAction moving = Qt::IgnoreAction;
    Qt::DropAction taken = Qt::IgnoreAction;
    ASSERT_TRUE(drop(files, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, &taken, &moving));
    EXPECT_EQ(moving, Qt::CopyAction);
    EXPECT_EQ(taken, Qt::CopyAction);
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(*area.document())).toStdString(),
              describe(withWriterText(text, QString())).toStdString());
    EXPECT_TRUE(editor.altered());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs().shown().empty());
}

// A dropped file that gives no text, an RTF file that cannot be read or a
// file of another kind, is not accepted, changes nothing and is told with
// the reason in words.
TEST_F(CardTextClipboardTest, ADroppedFileThatGivesNoTextIsToldAndChangesNothing)
{
    const StyledText text = StyledText::fromPlainText(QStringLiteral("Card"), green());
    openCard(text);
    QTextEdit& area = *editor.window()->textArea();
    editor.window()->document().setChanged(false);
    const QString big = file(QStringLiteral("big.rtf"), QByteArray());
    ASSERT_TRUE(QFile::resize(big, CardTextFiles::MaxFileSize + 1));
    WatchedFifo fifo(dir.filePath(QStringLiteral("pipe.rtf")), WriterRtf);
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.rtf")));
    const QString notRtf = file(QStringLiteral("notes.rtf"), "just text");
    const QString longText = file(QStringLiteral("long.rtf"), "{\\rtf1 " + QByteArray(70'000, 'x') + "}");

    const struct {
        QString path;
        QString said;
    } cases[] = {
        {big, QStringLiteral("The file \u201Cbig.rtf\u201D is too large to be read.")},
        {dir.filePath(QStringLiteral("pipe.rtf")), QStringLiteral("\u201Cpipe.rtf\u201D is not a regular file.")},
        {dir.filePath(QStringLiteral("folder.rtf")), QStringLiteral("\u201Cfolder.rtf\u201D is not a regular file.")},
        {dir.filePath(QStringLiteral("gone.rtf")), QStringLiteral("The file \u201Cgone.rtf\u201D could not be read.")},
        {notRtf, QStringLiteral("The file \u201Cnotes.rtf\u201D is not an RTF file.")},
        {file(QStringLiteral("page.html"), "<p>Page</p>"), QStringLiteral("\u201Cpage.html\u201D is not an RTF file.")},
        {longText, QStringLiteral("The text of card 1 is too long to be stored.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs().reset();
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(c.path)});
        // Moved with Shift, it is not accepted: the file manager keeps the file.
        EXPECT_FALSE(drop(files, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier));
        ASSERT_TRUE(eventually([&] { return !dialogs().texts().isEmpty(); }));
        EXPECT_TRUE(dialogs().texts().value(0).startsWith(c.said)) << dialogs().texts().value(0).toStdString();
        EXPECT_EQ(dialogs().texts().size(), 1);
        EXPECT_EQ(area.toPlainText(), QStringLiteral("Card"));
        EXPECT_FALSE(editor.altered());
    }
    EXPECT_FALSE(fifo.opened());
}
