#include "../gamefixture.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "player/game/gametextfield.h"
#include "player/game/runtimemenu.h"
#include "support/eventually.h"
#include "support/hangingclipboardowner.h"
#include "support/ink.h"
#include "support/keyboardlayout.h"
#include "support/oneanswerclipboard.h"
#include "support/scripteddialogs.h"
#include "support/xinput.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>

namespace {

namespace names = MenuItemNames;

// The game on card 1 with the field holding `text`, an entry opened after it.
class GameField : public GameFixture {
protected:
    GameTextField* field() { return window->GameField(); }

    void openEntry(const QString& text)
    {
        start();
        window->session().state.card = 1;
        window->show();
        field()->setText(text);
        window->BeginInput();
    }

    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field(), key, modifiers);
    }

    // The field holds the keyboard focus of the active game window.
    bool focusField()
    {
        QApplication::setActiveWindow(window);
        field()->setFocus();
        return eventually([&] { return field()->hasFocus(); });
    }

    // The Edit items the run-time menu bar offers now.
    static QStringList offeredEditItems()
    {
        MenuHandlers::EnableMenuItems();
        QStringList offered;
        for (const QLatin1String name : {names::EditUndo, names::EditCut, names::EditCopy, names::EditPaste,
                                    names::EditClear, names::EditSelectAll}) {
            if (RuntimeMenu::instance()->find(name)->Enabled())
                offered << name;
        }
        return offered;
    }

    // Types the text one character (code point) at a time.
    void typeText(const QString& text)
    {
        for (char32_t c : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, field(), Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
};

// Single-byte and multi-byte texts alike: positions count characters.
const QString kTexts[] = {QStringLiteral("Name? "), QStringLiteral("Größe ü€ 🎲? ")};

TEST_F(GameField, TheEntryStartsAfterTheText)
{
    for (const QString& text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        openEntry(text);
        EXPECT_FALSE(field()->isReadOnly());
        EXPECT_EQ(window->EditFix(), text.size());
        EXPECT_EQ(window->LastGoodEditableSelStart(), text.size());
        EXPECT_EQ(window->FieldGoodText(), text);
        EXPECT_EQ(field()->SelStart(), text.size());
        delete window;
    }
}

TEST_F(GameField, BackspaceAtTheStartOfTheTailIsSwallowed)
{
    for (const QString& text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        openEntry(text);
        type(Qt::Key_Backspace);
        EXPECT_EQ(field()->Text(), text);
        typeText(QStringLiteral("abç"));
        type(Qt::Key_Backspace);
        EXPECT_EQ(field()->Text(), text + QStringLiteral("ab"));
        // A selection inside the tail is deleted.
        field()->setSelection(int(text.size()), 2);
        type(Qt::Key_Backspace);
        EXPECT_EQ(field()->Text(), text);
        type(Qt::Key_Backspace);
        EXPECT_EQ(field()->Text(), text);
        delete window;
    }
}

TEST_F(GameField, ReturnAndEnterEndTheEntry)
{
    struct Case {
        Qt::Key key;
        QString typed;
    };
    const Case cases[] = {{Qt::Key_Return, QStringLiteral("Ann é🎲")}, {Qt::Key_Enter, QStringLiteral("Bo")},
                          {Qt::Key_Return, QString()}};
    for (const QString& text : kTexts) {
        for (const Case& c : cases) {
            SCOPED_TRACE((text + c.typed).toStdString());
            openEntry(text);
            executor.calls.clear();
            typeText(c.typed);
            type(c.key);
            EXPECT_EQ(window->session().state.InputInput, c.typed.toUtf8());
            EXPECT_EQ(field()->Text(), text + c.typed + QChar(13));
            EXPECT_TRUE(field()->isReadOnly());
            // The card's Input script, and no global script after it.
            EXPECT_EQ(withoutPaints(executor.calls), QStringList{QStringLiteral("Card 1, Input Event")});
            delete window;
        }
    }
}

TEST_F(GameField, AChangeOfTheProtectedPartIsUndoneWithStylesAndScroll)
{
    QString lines;
    for (int i = 0; i < 60; ++i)
        lines += QStringLiteral("Zeile %1 ü🎲\r").arg(i);
    openEntry(lines);
    // The first word bold, then the entry opened afresh so that it is part of the accepted text.
    QTextCursor bold(field()->document());
    bold.setPosition(0);
    bold.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    window->BeginInput();
    typeText(QStringLiteral("ab"));
    field()->verticalScrollBar()->setValue(7);
    const int scroll = field()->ScrollPosition();
    ASSERT_GT(scroll, 0);

    // A paste at the start of the text and a cut across the boundary.
    for (int at : {0, int(lines.size()) - 3}) {
        SCOPED_TRACE(at);
        QTextCursor paste(field()->document());
        paste.setPosition(at);
        paste.setPosition(at + 4, QTextCursor::KeepAnchor);
        paste.insertText(QStringLiteral("PASTED"));
        EXPECT_EQ(field()->Text(), lines + QStringLiteral("ab"));
        EXPECT_TRUE(field()->document()->findBlockByNumber(0).begin().fragment().charFormat().font().bold());
        // The insertion point where it was before the change.
        EXPECT_EQ(field()->SelStart(), lines.size() + 2);
        EXPECT_EQ(field()->ScrollPosition(), scroll);
    }
    // A change in the tail is accepted.
    typeText(QStringLiteral("c"));
    EXPECT_EQ(window->FieldGoodText(), lines + QStringLiteral("abc"));
}

TEST_F(GameField, TheSelectionStaysInTheTail)
{
    const QString text = QStringLiteral("Größe? ");
    openEntry(text);
    typeText(QStringLiteral("12345"));
    field()->setSelection(int(text.size()) + 2, 0);
    ASSERT_EQ(window->LastGoodEditableSelStart(), text.size() + 2);

    // Into the protected part: back where it last was.
    field()->setSelection(1, 0);
    EXPECT_EQ(field()->SelStart(), text.size() + 2);
    EXPECT_EQ(field()->SelLength(), 0);
    // Wholly in the protected part, or ending at its end: back as well.
    field()->setSelection(1, 2);
    EXPECT_EQ(field()->SelStart(), text.size() + 2);
    field()->setSelection(2, int(text.size()) - 2);
    EXPECT_EQ(field()->SelStart(), text.size() + 2);
    // From the protected part into the tail: only the tail's part is kept.
    field()->setSelection(3, int(text.size()) - 3 + 4);
    EXPECT_EQ(field()->SelStart(), text.size());
    EXPECT_EQ(field()->SelLength(), 4);
    EXPECT_EQ(window->LastGoodEditableSelStart(), text.size());
}

TEST_F(GameField, SelectAllSelectsTheTailOfAnEntry)
{
    const QString text = QStringLiteral("Wer? ü ");
    openEntry(text);
    typeText(QStringLiteral("Äx"));
    type(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field()->SelStart(), text.size());
    EXPECT_EQ(field()->SelLength(), 2);

    type(Qt::Key_Return);
    field()->_EditSelectAll_Action();
    EXPECT_EQ(field()->SelStart(), 0);
    EXPECT_EQ(field()->SelLength(), field()->Text().size());
}

TEST_F(GameField, ReadOnlyKeysRunTheKeyDownScriptsOnce)
{
    start();
    window->show();
    // Before the first card: no script, and the field keeps the key.
    EXPECT_FALSE(window->GameField_KeyDown("k"));
    type(Qt::Key_K);
    EXPECT_TRUE(withoutPaints(executor.calls).isEmpty());

    window->session().state.card = 2;
    type(Qt::Key_K);
    EXPECT_EQ(window->session().state.KeyDownKey, QByteArray("k"));
    EXPECT_EQ(withoutPaints(executor.calls),
              (QStringList{QStringLiteral("Card 2, Key Down Event"), QStringLiteral("Global Key Down Event")}));
    EXPECT_TRUE(field()->Text().isEmpty());
}

// A letter composed with a dead key comes to the focused field as an input
// method's text: the dead key's pending mark, then the letter. Without an
// entry each letter reaches Key Down as its own key would, and the field
// shows neither mark nor letter; an entry takes the letters as typed, also
// the rest of a text whose first letter's Key Down script opened it.
TEST_F(GameField, ComposedLettersReachKeyDownAndOnlyAnEntryTakesThem)
{
    const QString title = QStringLiteral("Titel");
    const struct {
        const char* state;
        bool entry;
        bool keyDownOpensEntry;
        QStringList composed;
        QList<QByteArray> keyDowns;
        QString typed;
    } cases[] = {
        {"no entry", false, false, {QStringLiteral("é"), QStringLiteral("â")}, {"\xC3\xA9", "\xC3\xA2"}, QString()},
        {"an entry", true, false, {QStringLiteral("é"), QStringLiteral("â")}, {}, QStringLiteral("éâ")},
        {"Key Down opens an entry", false, true, {QStringLiteral("éâ")}, {"\xC3\xA9"}, QStringLiteral("â")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        start();
        window->session().state.card = 2;
        window->show();
        field()->setText(title);
        if (c.entry)
            window->BeginInput();
        QList<QByteArray> keyDowns;
        executor.actions[cardScript(2, 2)] = [&](VXGLGraphics*) {
            keyDowns << window->session().state.KeyDownKey;
            if (c.keyDownOpensEntry)
                window->BeginInput();
        };
        ASSERT_TRUE(focusField());
        for (const QString& letters : c.composed) {
            QInputMethodEvent mark(QStringLiteral("´"), {});
            QCoreApplication::sendEvent(QApplication::focusWidget(), &mark);
            if (!c.entry)
                EXPECT_TRUE(field()->document()->firstBlock().layout()->preeditAreaText().isEmpty());
            QInputMethodEvent composed;
            composed.setCommitString(letters);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &composed);
        }
        EXPECT_EQ(keyDowns, c.keyDowns);
        EXPECT_EQ(field()->Text(), title + c.typed);
        EXPECT_EQ(field()->isReadOnly(), !c.entry && !c.keyDownOpensEntry);
        delete window;
    }
}

TEST_F(GameField, ACardChangeClosesTheEntryWithoutTheInputScript)
{
    start();
    window->session().ChangeCard(1);
    window->session().state.InputInput = "before";
    field()->setText(QStringLiteral("Name? "));
    window->BeginInput();
    typeText(QStringLiteral("x"));
    executor.calls.clear();
    window->session().ChangeCard(2);
    EXPECT_TRUE(field()->isReadOnly());
    EXPECT_EQ(window->EditFix(), 0);
    EXPECT_EQ(window->session().state.InputInput, QByteArray("before"));
    EXPECT_FALSE(executor.calls.join(QLatin1Char('|')).contains(QLatin1String("Input Event")));
}

// Copy and Select All as in every text area; Cut, Paste and Clear only in the
// tail of an entry.
TEST_F(GameField, TheEditMenuOffersCopyAlwaysAndChangesOnlyInTheTail)
{
    const QString text = QStringLiteral("Wer? ü ");
    const QStringList all{names::EditCut, names::EditCopy, names::EditPaste, names::EditClear, names::EditSelectAll};
    const struct {
        const char* state;
        bool entry;
        int selected;
        bool clipboardText;
        QStringList offered;
    } cases[] = {
        {"read-only, nothing selected", false, 0, true, {names::EditSelectAll}},
        {"read-only, text selected", false, 3, true, {names::EditCopy, names::EditSelectAll}},
        {"entry, caret in the tail", true, 0, true, {names::EditPaste, names::EditSelectAll}},
        {"entry, caret in the tail, nothing to paste", true, 0, false, {names::EditSelectAll}},
        {"entry, tail selected", true, 2, true, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        openEntry(text);
        typeText(QStringLiteral("Äx"));
        if (!c.entry)
            type(Qt::Key_Return);
        const int end = int(field()->Text().size());
        field()->setSelection(end - c.selected, c.selected);
        if (c.clipboardText)
            QApplication::clipboard()->setText(QStringLiteral("pasted"));
        else
            QApplication::clipboard()->clear();
        ASSERT_TRUE(focusField());
        EXPECT_EQ(offeredEditItems(), c.offered);
        delete window;
    }
    QApplication::clipboard()->clear();
}

TEST_F(GameField, EditCommandsCopyTheSelectionAndChangeOnlyTheTail)
{
    const QString text = QStringLiteral("Wer? ü ");
    openEntry(text);
    typeText(QStringLiteral("abc"));
    ASSERT_TRUE(focusField());
    field()->setSelection(int(text.size()), 3);
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditCut));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditPaste));
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditPaste));
    EXPECT_EQ(field()->Text(), text + QStringLiteral("abcabc"));
    field()->setSelection(int(text.size()) + 3, 3);
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditClear));
    EXPECT_EQ(field()->Text(), text + QStringLiteral("abc"));

    // Once the entry has ended the text is the game's: copied, never changed.
    type(Qt::Key_Return);
    const QString ended = field()->Text();
    field()->setSelection(0, 3);
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Wer"));
    for (const QLatin1String change : {names::EditCut, names::EditPaste, names::EditClear})
        EXPECT_TRUE(MenuHandlers::dispatch(change));
    EXPECT_EQ(field()->Text(), ended);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Wer"));
    QApplication::clipboard()->clear();
}

// The game window with the keyboard focus on the X server, its field holding
// it with an entry open after `text`.
class GameFieldOnX : public GameField {
protected:
    bool openFocusedEntry(const QString& text)
    {
        openEntry(text);
        return exposed(window) && XInput::focus(QString::number(window->winId())) && focusField();
    }

    static bool keys(const QStringList& keys)
    {
        return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                               keys);
    }

    // Waits until Return has ended the entry.
    bool ended() { return eventually([&] { return field()->isReadOnly(); }); }
};

// Ctrl+C copies the selection and leaves the entry open; Ctrl+V pastes into
// the tail; once the entry has ended Ctrl+A and Ctrl+C copy the whole text.
TEST_F(GameFieldOnX, CopyAndPasteKeysWorkInTheField)
{
    const QString text = QStringLiteral("Name? ");
    ASSERT_TRUE(openFocusedEntry(text));
    ASSERT_TRUE(keys({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("shift+Left"),
                      QStringLiteral("shift+Left"), QStringLiteral("shift+Left"), QStringLiteral("ctrl+c"),
                      QStringLiteral("End"), QStringLiteral("ctrl+v"), QStringLiteral("Return")}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(window->session().state.InputInput, QByteArray("abcabc"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));

    ASSERT_TRUE(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    EXPECT_TRUE(eventually([&] { return QApplication::clipboard()->text() == text + QStringLiteral("abcabc\n"); }));
    QApplication::clipboard()->clear();
}

// While an entry is open no key runs Key Down, Ctrl chords that type no
// text among them: the keys that edit the line do so, Shift+Tab types a tab
// as Tab does, and any other key does nothing.
TEST_F(GameFieldOnX, NoKeyRunsKeyDownWhileAnEntryIsOpen)
{
    const struct {
        const char* keys; // xdotool's names, pressed one after the other
        QByteArray typed; // the line that Return then ends
    } cases[] = {
        {"ctrl+3", ""},
        {"ctrl+minus", ""},
        {"ctrl+space", ""},
        {"ctrl+bracketleft", ""},
        {"ctrl+shift+2", ""},
        {"ctrl+8", ""},
        {"ctrl+Tab", ""},
        {"ctrl+Escape", ""},
        {"Escape", ""},
        {"F5", ""},
        {"Tab", "\t"},
        {"shift+Tab", "\t"},
        {"ctrl+shift+Tab", ""},
        {"a b Left BackSpace shift+c space 3", "C 3b"},
        {"x ctrl+3 ctrl+space y", "xy"},
    };
    const QString text = QStringLiteral("Name? ");
    ASSERT_TRUE(openFocusedEntry(text));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        window->BeginInput();
        executor.calls.clear();
        ASSERT_TRUE(keys(QString::fromLatin1(c.keys).split(u' ') + QStringList{QStringLiteral("Return")}));
        ASSERT_TRUE(ended());
        EXPECT_EQ(window->session().state.InputInput, c.typed);
        EXPECT_EQ(withoutPaints(executor.calls), QStringList{QStringLiteral("Card 1, Input Event")});
        EXPECT_TRUE(field()->hasFocus());
    }
}

// Under a German layout too: Ctrl with a digit or with Shift and a letter of
// its own types nothing and runs no Key Down; the letter alone is typed.
TEST_F(GameFieldOnX, UnderAGermanLayoutNoKeyRunsKeyDownInAnEntry)
{
    // The layout is the whole server's: tests typing beside this one on a
    // shared server would type under it.
    if (qEnvironmentVariableIsEmpty("VIRIRIV_OWN_X_SERVER"))
        GTEST_SKIP() << "changes the keyboard layout of the X server: runs on a server of its own";
    const KeyboardLayout german(QStringLiteral("de"));
    ASSERT_TRUE(german.set());
    ASSERT_TRUE(openFocusedEntry(QStringLiteral("Name? ")));
    executor.calls.clear();
    ASSERT_TRUE(keys({QStringLiteral("ctrl+3"), QStringLiteral("ctrl+shift+Udiaeresis"),
                      QStringLiteral("ctrl+odiaeresis"), QStringLiteral("udiaeresis"), QStringLiteral("ctrl+ssharp"),
                      QStringLiteral("Return")}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(window->session().state.InputInput, QByteArray("\xC3\xBC"));
    EXPECT_EQ(withoutPaints(executor.calls), QStringList{QStringLiteral("Card 1, Input Event")});
}

// Ctrl+V while the program that copied has quit after one answer: the entry
// pastes nothing and takes the keys after it.
TEST_F(GameFieldOnX, APasteWhoseOwnerHasGonePastesNothing)
{
    ASSERT_TRUE(openFocusedEntry(QStringLiteral("Name? ")));
    OneAnswerClipboard clipboard("X\n");
    ASSERT_TRUE(clipboard.offered());
    // Its one answer goes elsewhere; then it quits.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("X\n"));
    ASSERT_TRUE(eventually([] {
        const QMimeData* offered = QApplication::clipboard()->mimeData();
        return !offered || offered->formats().isEmpty();
    }));
    ASSERT_TRUE(keys({QStringLiteral("ctrl+v"), QStringLiteral("ctrl+v"), QStringLiteral("o"), QStringLiteral("k"),
                      QStringLiteral("Return")}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(window->session().state.InputInput, QByteArray("ok"));
}

// A program that took the clipboard and hangs is asked once what it offers,
// by nobody who waits: the Edit menu offers Paste without asking it, and
// Ctrl+V in the entry asks once, tells that nothing could be had, and the
// keys after it are typed.
TEST_F(GameFieldOnX, APasteFromAProgramThatHangsIsToldAndTheEntryGoesOn)
{
    ASSERT_TRUE(openFocusedEntry(QStringLiteral("Name? ")));
    HangingClipboardOwner owner;
    ASSERT_TRUE(owner.offered());
    ASSERT_TRUE(eventually([&] { return !owner.asked().isEmpty(); }));
    const QStringList asked = owner.asked();
    EXPECT_EQ(offeredEditItems(), (QStringList{names::EditPaste, names::EditSelectAll}));
    EXPECT_EQ(owner.asked(), asked);
    ScriptedDialogs::instance().reset();
    ASSERT_TRUE(keys({QStringLiteral("ctrl+v"), QStringLiteral("o"), QStringLiteral("k"), QStringLiteral("Return")}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(window->session().state.InputInput, QByteArray("ok"));
    ASSERT_TRUE(eventually([] { return !ScriptedDialogs::instance().texts().isEmpty(); }));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Nothing could be pasted.\n\nThe program it was copied from did not hand it "
                                         "over within 3 seconds. Try again when that program is idle, or copy a "
                                         "smaller part.")});
    EXPECT_EQ(owner.asked(), asked + QStringList{QStringLiteral("TARGETS")});
    ScriptedDialogs::instance().reset();
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(GameField, CardTextShowsAsInTheCardEditor)
{
    StyledTextStyle style;
    style.fontName = QStringLiteral("Geneva");
    style.size = 18;
    style.bold = true;
    style.color = QColor(0, 0, 255);
    StyledText text;
    text.setAlignment(StyledText::Alignment::Center);
    text.appendText(QStringLiteral("Centred"), style);
    style.shadow = true;
    style.outline = true;
    text.appendText(QStringLiteral(" words"), style);
    cardAt(1).RTFText = RtfWriter::write(text);
    start()->session().ChangeCard(1);
    window->show();
    ASSERT_TRUE(exposed(window));

    EXPECT_EQ(StyledTextDocument::fromDocument(*field()->document()), RtfReader::read(cardAt(1).RTFText));
    EXPECT_NE(field()->shadowDocument(), nullptr);
    const QImage shown = grabbed(*field());
    const QRect box = ink(shown);
    ASSERT_FALSE(box.isEmpty());
    // Centred: as much paper left of the text as right of it, give or take a pixel.
    EXPECT_LE(std::abs(box.left() - (shown.width() - 1 - box.right())), 2 + StyledTextArea::ShadowOffset)
        << box.left() << " " << box.right() << " of " << shown.width();
    EXPECT_GT(box.left(), 20);

    // The card editor's text area of the same size shows the same pixels.
    StyledTextArea editor;
    editor.setFrameStyle(QFrame::NoFrame);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.setPalette(field()->palette());
    editor.resize(field()->size());
    StyledTextDocument::toDocument(text, *editor.document());
    EXPECT_EQ(ink(grabbed(editor)), box);
}

} // namespace
