#include "editormenu.h"

#include "editor/cardtext/cardtextarea.h"
#include "framework/graphics/fontmapper.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "model/rtfworkshapes.h"
#include "model/styledtextsamples.h"
#include "support/eventually.h"

#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace {
using StyledTextSamples::describe;

const QString TooLong = QStringLiteral(
    "The text of card 1 is too long to be stored.\n\nA card's styled text may take at most 65535 bytes. Shorten "
    "the text or use fewer styles; the card keeps its former text.");

// Each character as a key of its own that types it.
void type(QWidget& area, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == u'\t' ? Qt::Key_Tab : Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&area, &press);
        QKeyEvent release(QEvent::KeyRelease, c == u'\t' ? Qt::Key_Tab : Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&area, &release);
    }
}

void dropOn(QTextEdit& area, const QMimeData& data)
{
    QWidget* viewport = area.viewport();
    const QPoint at(20, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dropped);
}

// Card 1 of a two-card project holds a long plain text; the Format menu is there.
class CardTextLimitTest : public EditorMenuTest {
protected:
    void SetUp() override { window = open(cardProject(2)); }

    QTextEdit& area() { return *window->textArea(); }

    // The card holds a text with that much room left; the cursor is after
    // its tenth character.
    void fill(qsizetype room)
    {
        StyledTextDocument::toDocument(cardTextFiller(room), *area().document());
        ASSERT_TRUE(window->SaveTextData());
        select(10, 10);
        window->SetAltered(false);
        dialogs().reset();
    }

    void select(int from, int to)
    {
        QTextCursor cursor(area().document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        area().setTextCursor(cursor);
    }

    std::string shown() { return describe(StyledTextDocument::fromDocument(*area().document())).toStdString(); }

    MainWin* window = nullptr;
};
}

// Wherever text enters the card text, what would not fit is refused with
// the message, and the text, its changed mark and its redo stay as they were.
TEST_F(CardTextLimitTest, WhatWouldNotFitIsRefusedWhereverItEntersAndChangesNothing)
{
    const struct {
        const char* name;
        std::function<void()> enter;
    } entries[] = {
        {"typing", [this] { type(area(), QStringLiteral("y")); }},
        {"typing a tab", [this] { type(area(), QStringLiteral("\t")); }},
        {"a new paragraph", [this] { QTest::keyClick(&area(), Qt::Key_Return); }},
        {"typing in bold",
         [this] {
             choose("bmm");
             type(area(), QStringLiteral("y"));
         }},
        {"typing over a selection",
         [this] {
             select(2, 4);
             type(area(), QStringLiteral("\u00E9"));
         }},
        {"a paste",
         [this] {
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
             QTest::keyClick(&area(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Paste from the Edit menu",
         [this] {
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
             area().setFocus();
             EXPECT_TRUE(eventually([this] { return area().hasFocus(); }));
             choose("EditPaste");
         }},
        {"a drop",
         [this] {
             QMimeData data;
             data.setData(QStringLiteral("text/rtf"), QByteArrayLiteral("{\\rtf1\\ansi dropped}"));
             dropOn(area(), data);
         }},
        {"Bold on a selection",
         [this] {
             select(2, 5);
             choose("bmm");
         }},
        {"a font on a selection",
         [this] {
             select(2, 5);
             choose("fontfontname", 1);
         }},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        // With room the entry changes the text.
        fill(200);
        const std::string roomy = shown();
        entry.enter();
        QCoreApplication::processEvents();
        EXPECT_NE(shown(), roomy);
        EXPECT_TRUE(dialogs().texts().isEmpty());

        fill(0);
        const std::string full = shown();
        entry.enter();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), full);
        EXPECT_FALSE(window->GetAltered());
        EXPECT_FALSE(area().document()->isRedoAvailable());
        EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
        EXPECT_EQ(window->CurrentCard()->RTFText.size(), CardTextArea::MaxStoredSize);
    }
}

// Typed text is counted character by character: the card text fills to its
// last byte, however each character is stored.
TEST_F(CardTextLimitTest, TypingFillsTheCardTextToItsLastByte)
{
    const struct {
        const char* name;
        qsizetype room;
        QString typed;
        QString lands;
    } cases[] = {
        {"letters", 5, QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
        {"accented letters, six bytes each", 13, QStringLiteral("\u00E9\u00E9\u00E9"), QStringLiteral("\u00E9\u00E9")},
        {"tabs, five bytes each", 7, QStringLiteral("\t\t"), QStringLiteral("\t")},
        {"a brace takes two bytes", 1, QStringLiteral("{a"), QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.room);
        const QString before = area().toPlainText();
        type(area(), c.typed);
        QCoreApplication::processEvents();
        EXPECT_EQ(area().toPlainText(), before.left(10) + c.lands + before.mid(10));
        // The keys come at once: the first refused one tells, each refused one sounds.
        EXPECT_EQ(dialogs().texts().size(), c.typed.size() > c.lands.size() ? 1u : 0u);
        EXPECT_EQ(dialogs().beeps(), c.typed.size() - c.lands.size());
        EXPECT_LE(CardTextArea::storedSize(*area().document()), CardTextArea::MaxStoredSize);
    }
}

// The count follows every other change: room made by deleting takes what
// fits, and what a Format change adds is counted before typing goes on.
TEST_F(CardTextLimitTest, TypingAfterOtherChangesIsMeasuredAgain)
{
    fill(2);
    QTest::keyClick(&area(), Qt::Key_Backspace);
    type(area(), QStringLiteral("\u00E9yz"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area().toPlainText().mid(9, 4), QStringLiteral("yzxx"));
    EXPECT_EQ(dialogs().texts(), QStringList{TooLong});

    fill(60);
    select(20, 20);
    type(area(), QStringLiteral("y"));
    select(2, 5);
    choose("bmm");
    select(21, 21);
    type(area(), QString(60, QLatin1Char('y')));
    QCoreApplication::processEvents();
    EXPECT_EQ(CardTextArea::storedSize(*area().document()), CardTextArea::MaxStoredSize);
    EXPECT_FALSE(dialogs().texts().isEmpty());
}

// A text stored by an older writer may come in too long: it may still be
// shortened, but takes nothing more.
TEST_F(CardTextLimitTest, ATextAlreadyTooLongMayShrinkButNotGrow)
{
    area().setPlainText(QString(CardTextArea::MaxStoredSize + 100, QLatin1Char('x')));
    select(10, 10);
    dialogs().reset();
    const qsizetype length = area().toPlainText().size();
    QTest::keyClick(&area(), Qt::Key_Backspace);
    type(area(), QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area().toPlainText().size(), length - 1);
    EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
}

// Keys refused at the limit tell the author once: a burst of keys that come
// before the message shows, keys that come while it is up and a held key's
// repeats after it add no message, each of them only sounds. A key pressed
// afterwards tells again, and so does a paste.
TEST_F(CardTextLimitTest, RefusedKeysGiveOneMessageAndTheRestOnlySound)
{
    fill(0);
    const std::string full = shown();
    quint64 now = 1000;
    const auto send = [&](QEvent::Type type, bool repeated, quint64 at) {
        QKeyEvent key(type, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), repeated);
        key.setTimestamp(at);
        QCoreApplication::sendEvent(&area(), &key);
    };
    const auto press = [&] { send(QEvent::KeyPress, false, now += 100); };
    // A repeat of a held key: marked as one, or as X11 sends it, a release
    // and a press of the same moment.
    const auto repeat = [&](bool marked) {
        if (marked) {
            send(QEvent::KeyPress, true, now += 40);
            return;
        }
        send(QEvent::KeyRelease, false, now += 40);
        send(QEvent::KeyPress, false, now);
    };
    for (int i = 0; i < 50; ++i)
        press();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
    EXPECT_EQ(dialogs().beeps(), 50); // the message's own and one for each other key

    // While the message is up the author goes on typing.
    dialogs().reset();
    dialogs().setOnShow([&](const ScriptedDialogs::Shown&) {
        for (int i = 0; i < 5; ++i)
            press();
        QCoreApplication::processEvents();
    });
    press();
    QCoreApplication::processEvents();
    dialogs().setOnShow({});
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
    EXPECT_EQ(dialogs().beeps(), 6);

    dialogs().reset();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&area(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
    EXPECT_EQ(shown(), full);
    EXPECT_FALSE(window->GetAltered());

    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "repeats marked" : "repeats as X11 sends them");
        // A held key: its repeats after the message only sound.
        fill(0);
        press();
        QCoreApplication::processEvents();
        for (int i = 0; i < 20; ++i) {
            repeat(marked);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
        EXPECT_EQ(dialogs().beeps(), 21);

        // A key held down from below the limit: its first refused repeat tells.
        fill(1);
        press();
        for (int i = 0; i < 20; ++i) {
            repeat(marked);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
        EXPECT_EQ(dialogs().beeps(), 20);
        EXPECT_EQ(area().toPlainText().mid(10, 2), QStringLiteral("yx"));
    }
}

// What a paste costs is counted before it is tried: RTF whose styles would
// take Qt too long to lay out lands as its text alone, in the landing style;
// a text that could never be stored is refused before it is tried on a copy
// of the card text, so none of its fonts is looked up; each font name a paste
// brings is looked up once, for the try and the text together.
TEST_F(CardTextLimitTest, CostlyPastesLandAsTextAloneOrAreRefusedBeforeTheyAreTried)
{
    using namespace RtfWorkShapes;
    enum Outcome { Styled, Alone, Refused };
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
        Outcome outcome;
        qint64 lookUps;
    } cases[] = {
        {"letters in twenty fonts of their own", letterFonts(20, "\\f", "a"), QString(20, u'a'), Styled, 20},
        {"Hebrew letters in fonts of their own", letterFonts(8'000, "\\rtlch\\af", "\\u1488?"),
         QString(8'000, QChar(0x05D0)), Alone, 1},
        {"Japanese letters in sizes of their own", sizedLetters(1'000, "\\dbch\\afs", "\\u12354?"),
         QString(1'000, QChar(0x3042)), Alone, 1},
        {"Devanagari letters in sizes of their own", sizedLetters(1'000, "\\fs", "\\u2325?"),
         QString(1'000, QChar(0x0915)), Alone, 1},
        {"Hebrew letters that could never be stored", document(QByteArray("\\u1488?").repeated(16'000)), {},
         Refused, 0},
        {"Hebrew letters in fonts of their own that could never be stored",
         letterFonts(16'000, "\\rtlch\\af", "\\u1488?"), {}, Refused, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(60'000);
        const StyledText before = StyledTextDocument::fromDocument(*area().document());
        const StyledTextStyle landing = before.paragraphs().front().runs.front().style;
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), c.rtf);
        QGuiApplication::clipboard()->setMimeData(data);
        const qint64 lookUps = FontMapper::lookUps();
        QTest::keyClick(&area(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(FontMapper::lookUps() - lookUps, c.lookUps);
        const StyledText after = StyledTextDocument::fromDocument(*area().document());
        if (c.outcome == Refused) {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(window->GetAltered());
            EXPECT_EQ(dialogs().texts(), QStringList{TooLong});
            continue;
        }
        EXPECT_TRUE(dialogs().texts().isEmpty());
        EXPECT_EQ(after.plainText(), before.plainText().left(10) + c.text + before.plainText().mid(10));
        qsizetype styles = 0;
        for (const StyledTextRun& run : after.paragraphs().front().runs)
            styles += run.style != landing ? 1 : 0;
        EXPECT_EQ(styles, c.outcome == Styled ? 20 : 0);
    }
}
