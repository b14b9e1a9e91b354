/*
 * Drives the card script window against a two-card project held in memory and checks its list, its
 * script field, its status line and what reaches the document. The fixture builds the project and
 * records changes of the document's changed flag; a test opens a window with scriptWindow() or
 * showBadScript(), picks a row and compares the field with the card's own data. The button and
 * click-area rows are a snapshot: a change to the card shows there after announceButtons() or
 * announceClickAreas(), not before. The row numbers in the tests follow from the fixture's card 1,
 * so changing its buttons or click areas moves them.
 */
#include "framework/windows/errorwindow.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/platform.h"
#include "framework/graphics/systemiconartwork.h"
#include "model/project/projectdocument.h"
#include "script/text/scriptlocation.h"
#include "scripteditor/scripteditorsettings.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/cardscriptwindows.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditor.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString cr = QStringLiteral("\r");

// Cards, buttons and click areas count from 1, events from 0. Card 1 is listed as row 0 Buttons, 1
// and 2 its buttons, 3 blank, 4 Click-Areas, 5 and 6 its areas, 7 blank, 8 Events and 9 to 25 the
// seventeen events. Card 2 keeps its defaults and has neither buttons nor areas.
class ScriptEditorTest : public ::testing::Test {
protected:
    ScriptEditorTest()
    {
        settings.Scriptfont = QStringLiteral("Monaco");
        settings.Scriptsize = 10;
        auto project = std::make_shared<Project>();
        for (int n = 1; n <= 2; ++n)
            project->Cards.append(std::make_shared<QVCard>());
        QVCard& first = *project->Cards[1];
        first.NumButtons = 2;
        // The list must trim the padding of this caption; the blank caption of button 2 must fall
        // back to its number.
        first.Buttons[1]->Caption = QStringLiteral("  Go on  ");
        first.Buttons[1]->Script = "BEEP";
        first.Buttons[2]->Caption = QStringLiteral("   ");
        first.Buttons[2]->Script = "QUIT";
        for (int n = 1; n <= 2; ++n) {
            auto area = std::make_shared<QVClickArea>();
            area->Script = "GOTOCARD " + QByteArray::number(n);
            first.ClickAreas.append(area);
        }
        // Each event's script prints its own index, so a row tied to the wrong event loads visibly
        // wrong text.
        for (int event = 0; event < QVCard::EventCount; ++event)
            first.Scripts[size_t(event)] = "PRINT " + QByteArray::number(event);
        document.setProject(project);
        // Connected after setProject(), so marks starts empty whatever setting the project does to
        // the flag.
        QObject::connect(&document, &ProjectDocument::changedFlagChanged, [this](bool changed) { marks << changed; });
    }
    ~ScriptEditorTest() override
    {
        // The windows work on the document and the settings, so they go here, while those members
        // still exist. Deleting the empty result for a card without a window does nothing.
        for (int n = 0; n <= 3; ++n)
            delete cardWindows.get(n);
        // The override is shared by the whole process and would otherwise hold its keys down in
        // the next test.
        Platform::overrides().keyboardModifiers.reset();
    }

    QVCard& card(int n) { return *document.project()->Cards[n]; }
    // The window of card n as the shell opens it; Scripting Help opens the reference.
    ScriptEditor* scriptWindow(int32_t n)
    {
        return ScriptEditor::ScriptWindow(cardWindows, document, settings, n,
                                          [this] { Reference::ShowReference(referenceSlot, ReferenceTexts::shipped(), settings, {}); });
    }
    ScriptEditor* showBadScript(const ScriptLocation& location, int32_t line, const QString& message)
    {
        return ScriptEditor::ShowBadScript(cardWindows, document, settings, location, line, message, {});
    }
    // Forgets the changes marked so far.
    void forget()
    {
        // Clearing the flag can itself add an entry to marks, so the list is emptied second. With
        // the flag down again, the next real edit is reported as a change.
        document.setChanged(false);
        marks.clear();
    }
    static QStringList rows(const ScriptEditor& editor)
    {
        QStringList texts;
        for (int i = 0; i < editor.ListBox1->count(); ++i)
            texts << editor.ListBox1->item(i)->text();
        return texts;
    }

    // The script editors' settings, as the shell hands them over.
    ScriptEditorSettings settings;
    WindowSlot<Reference> referenceSlot;
    CardScriptWindows cardWindows;
    ProjectDocument document;
    // Each change of the document's changed flag.
    QList<bool> marks;
};

TEST_F(ScriptEditorTest, TheListNamesButtonsClickAreasAndEventsMouseDragFifth)
{
    // Without buttons or areas the headings and the blank rows between them remain, which puts
    // Events at row 4.
    ScriptEditor* plain = scriptWindow(2);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->windowTitle(), QStringLiteral("Card #2 Scripting"));
    // The order is that of the rows, not of the script indexes: Mouse Drag is fifth here, yet its
    // script is Scripts[15].
    const QStringList events{"   Open Card",   "   Close Card", "   Key Down",         "   Mouse Move",
                             "   Mouse Drag",  "   Mouse Enter", "   Mouse Exit",       "   Mouse Down",
                             "   Mouse Up",    "   Moved",      "   Activate",         "   Deactivate",
                             "   Socket Connected", "   Socket Received", "   Socket Error", "   Input",
                             "   Paint"};
    EXPECT_EQ(rows(*plain), QStringList({"Buttons", "", "Click-Areas", "", "Events"}) + events);
    EXPECT_TRUE(plain->ListBox1->item(4)->font().bold());

    ScriptEditor* full = scriptWindow(1);
    EXPECT_EQ(rows(*full), QStringList({"Buttons", "   Go on", "   Button #2", "", "Click-Areas", "   Click-Area #1",
                                        "   Click-Area #2", "", "Events"}) +
                               events);
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, EachRowLoadsItsScriptWithoutMarkingTheProjectChanged)
{
    ScriptEditor* editor = scriptWindow(1);
    EXPECT_TRUE(editor->ScriptField->isReadOnly());
    EXPECT_FALSE(editor->ToolbarItem1->isEnabled());
    EXPECT_EQ(editor->lines->text(), QStringLiteral("Select a script to edit."));
    // Event 0 is row 9. Event 15 comes in at row 13, ahead of event 4, which therefore moves from
    // 13 to 14; event 16 is at 9 + 16 = 25 again.
    const struct {
        int row;
        const char* script;
    } cases[] = {
        {1, "BEEP"},      {2, "QUIT"},      {5, "GOTOCARD 1"}, {6, "GOTOCARD 2"},
        {9, "PRINT 0"},   {13, "PRINT 15"}, {14, "PRINT 4"},   {25, "PRINT 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        editor->setListIndex(c.row);
        EXPECT_EQ(editor->ScriptField->Text(), QString::fromUtf8(c.script));
        EXPECT_FALSE(editor->ScriptField->isReadOnly());
        EXPECT_TRUE(editor->ToolbarItem1->isEnabled());
    }
    // Headings and blank rows have no script behind them, so choosing one has to lock the field
    // and disable formatting again after a script row had enabled them.
    for (const int row : {0, 3, 4, 8}) {
        editor->setListIndex(row);
        EXPECT_EQ(editor->ScriptField->Text(), QString());
        EXPECT_TRUE(editor->ScriptField->isReadOnly());
        EXPECT_FALSE(editor->ToolbarItem1->isEnabled());
        EXPECT_EQ(editor->lines->text(), QStringLiteral("Select a script to edit."));
    }
    // Loading a row or emptying the field replaces its text just as typing does; if that were
    // stored, the script shown before would be overwritten.
    EXPECT_EQ(card(1).Scripts[0], "PRINT 0");
    EXPECT_EQ(card(1).Buttons[1]->Script, "BEEP");
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, TheStatusLineTellsTheLinesOfTheShownScript)
{
    // Two carriage returns make three lines. Event 1 is row 10.
    card(1).Scripts[1] = "IF x\r   BEEP\rEND IF";
    ScriptEditor* editor = scriptWindow(1);
    // The order switches between scripts of different length and headings, so a count left over
    // from the previous row would show.
    const struct {
        int row;
        const char* status;
    } cases[] = {
        {1, "Line 1 of 1"}, {0, "Select a script to edit."}, {10, "Line 1 of 3"}, {9, "Line 1 of 1"},
        {8, "Select a script to edit."}, {5, "Line 1 of 1"},
    };
    for (const auto& c : cases) {
        editor->setListIndex(c.row);
        EXPECT_EQ(editor->lines->text(), QString::fromLatin1(c.status)) << c.row;
    }
}

TEST_F(ScriptEditorTest, ScriptingHelpShowsTheHelpViewersIconWhereTheDesktopThemeHasNone)
{
    const QString theme = QIcon::themeName();
    // The window is built while no theme icon can be found, which forces the fallback icon. The
    // theme is restored straight afterwards, so the checks below cannot leave the false name
    // behind for other tests.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    ScriptEditor* editor = scriptWindow(1);
    QIcon::setThemeName(theme);
    // Both images are brought to one pixel format, so that the comparison is about the picture and
    // not its storage.
    const QImage shown = editor->ToolbarItem2->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage note = QIcon(QPixmap::fromImage(SystemIconArtwork::note(32)))
                            .pixmap(32, 32)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so the next check would prove nothing without this one.
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown, note);
    EXPECT_FALSE(editor->ToolbarItem1->icon().pixmap(32, 32).isNull());
}

TEST_F(ScriptEditorTest, AClickOnARowLoadsItsScript)
{
    ScriptEditor* editor = scriptWindow(1);
    QListWidget* list = editor->ListBox1;
    // A row has an empty rectangle until the list is laid out, and a click at its centre would
    // then miss it.
    ASSERT_TRUE(eventually([&] { return !list->visualItemRect(list->item(2)).isEmpty(); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(editor->ListIndex(), 2);
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("QUIT"));
    EXPECT_FALSE(editor->ScriptField->isReadOnly());
    EXPECT_TRUE(editor->ToolbarItem1->isEnabled());
}

TEST_F(ScriptEditorTest, TypingStoresIntoTheCardAtOnceAndMarksTheProjectChanged)
{
    ScriptEditor* editor = scriptWindow(1);
    editor->setListIndex(editor->eventRow(15));
    editor->ScriptField->setFocus();
    // "PRINT 15" is 8 characters long, so offset 8 with no selection puts the caret at its end and
    // the typed 0 gives "PRINT 150".
    editor->ScriptField->setSelection(8, 0);
    QTest::keyClicks(editor->ScriptField, QStringLiteral("0"));
    EXPECT_EQ(card(1).Scripts[15], "PRINT 150");
    // Event 4 is the row just below event 15, the likeliest one to be hit if the two orders were
    // mixed up.
    EXPECT_EQ(card(1).Scripts[4], "PRINT 4");
    EXPECT_EQ(marks, QList<bool>{true});
    EXPECT_EQ(editor->lines->text(), QStringLiteral("Line 1 of 1"));

    editor->setListIndex(editor->clickAreaRow(2));
    QTest::keyClick(editor->ScriptField, Qt::Key_End);
    QTest::keyClick(editor->ScriptField, Qt::Key_Return);
    QTest::keyClicks(editor->ScriptField, QStringLiteral("beep"));
    // Return is stored as a carriage return, and typed text keeps its case until it is formatted.
    EXPECT_EQ(card(1).ClickAreas[2]->Script, "GOTOCARD 2\rbeep");
    EXPECT_EQ(editor->lines->text(), QStringLiteral("Line 2 of 2"));

    // Stored already: closing keeps every edit and a new window shows it.
    editor->close();
    EXPECT_FALSE(cardWindows.get(1));
    ScriptEditor* again = scriptWindow(1);
    ASSERT_NE(again, nullptr);
    again->setListIndex(again->clickAreaRow(2));
    EXPECT_EQ(again->ScriptField->Text(), QStringLiteral("GOTOCARD 2\rbeep"));
}

TEST_F(ScriptEditorTest, FormatScriptReindentsOrWithTheChordNormalisesAndMarksOnlyRealChanges)
{
    ScriptEditor* editor = scriptWindow(1);
    editor->setListIndex(1);
    // Ctrl+Alt alone formats like a plain trigger. Adding Meta also strips the comment, so "BEEP '
    // sound" becomes "BEEP"; adding Shift to that keeps the comment, which leaves this text as it
    // was.
    const struct {
        Qt::KeyboardModifiers keys;
        const char* before;
        const char* after;
    } cases[] = {
        {Qt::NoModifier, "if x = 1 then\rbeep\rend if", "IF x = 1 then\r   BEEP\rEND IF"},
        {Qt::AltModifier | Qt::ControlModifier, "if x = 1 then\rbeep\rend if", "IF x = 1 then\r   BEEP\rEND IF"},
        {Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier, "BEEP ' sound", "BEEP"},
        {Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier, "BEEP ' sound", "BEEP ' sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        editor->ScriptField->setText(QString::fromUtf8(c.before));
        // Putting the text into the field counts as an edit, so its mark is dropped here and only
        // the formatting is measured.
        forget();
        Platform::overrides().keyboardModifiers = c.keys;
        editor->ToolbarItem1->trigger();
        EXPECT_EQ(card(1).Buttons[1]->Script, QByteArray(c.after));
        // One mark if the formatting altered the text, none if it gave back the same text, as in
        // the last case.
        EXPECT_EQ(marks.size(), qstrcmp(c.before, c.after) != 0 ? 1 : 0);
    }
    // Formatting a formatted script changes nothing.
    Platform::overrides().keyboardModifiers = Qt::NoModifier;
    forget();
    editor->ToolbarItem1->trigger();
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, FormatScriptKeepsTheScrollPosition)
{
    ScriptEditor* editor = scriptWindow(1);
    editor->setListIndex(1);
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("beep");
    // The lines are lower case so that formatting really rewrites the text; a script that is
    // already formatted would keep its scroll position without effort.
    editor->ScriptField->setText(many.join(cr));
    editor->ScriptField->setScrollPosition(50);
    editor->ToolbarItem1->trigger();
    EXPECT_EQ(editor->ScriptField->ScrollPosition(), 50);
    EXPECT_TRUE(card(1).Buttons[1]->Script.startsWith("BEEP\rBEEP"));
}

TEST_F(ScriptEditorTest, TheFieldTakesTheScriptFontAndScriptingHelpOpensTheReference)
{
    ScriptEditor* editor = scriptWindow(1);
    EXPECT_EQ(editor->ScriptField->font().family(), FontMapper::family(QStringLiteral("Monaco")));
    EXPECT_EQ(editor->ScriptField->font().pixelSize(), 10); // a point is a pixel
    settings.Scriptfont = QStringLiteral("Geneva");
    settings.Scriptsize = 14;
    // The settings are filled in before the signal goes out, so a listener finds the same font in
    // them as in the signal's arguments.
    emit settings.style->Changed(QStringLiteral("Geneva"), 14);
    EXPECT_EQ(editor->ScriptField->font().family(), FontMapper::family(QStringLiteral("Geneva")));
    EXPECT_EQ(editor->ScriptField->font().pixelSize(), 14);

    editor->ToolbarItem2->trigger();
    Reference* reference = existingWindow<Reference>();
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->isVisible());
    // The fixture's destructor deletes the card windows only, so the reference window is deleted
    // here.
    delete reference;
}

TEST_F(ScriptEditorTest, AskingAgainBringsTheOpenWindowForward)
{
    ScriptEditor* first = scriptWindow(1);
    // Changed without an announcement: the open window keeps its 26 rows, and the one opened after
    // closing lists 24.
    card(1).NumButtons = 0;
    EXPECT_EQ(scriptWindow(1), first);
    EXPECT_EQ(first->ListBox1->count(), 2 + 2 + 22);
    first->close();
    ScriptEditor* fresh = scriptWindow(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->ListBox1->count(), 2 + 22);
    // The project has two cards, so there is no window for a third.
    EXPECT_EQ(scriptWindow(3), nullptr);
}

TEST_F(ScriptEditorTest, ARowWhoseObjectIsGoneLoadsAndStoresNothing)
{
    ScriptEditor* editor = scriptWindow(1);
    // Area 2 is gone but not announced, so row 6 still stands in the list with nothing behind it.
    card(1).ClickAreas.resize(1);
    editor->setListIndex(6);
    EXPECT_EQ(editor->ScriptField->Text(), QString());
    QTest::keyClicks(editor->ScriptField, QStringLiteral("x"));
    // The keystroke must not end up in the area that remains.
    EXPECT_EQ(card(1).ClickAreas[1]->Script, "GOTOCARD 1");
    // Now the card itself is gone, so even an event row finds no script to load or store.
    document.project()->Cards.clear();
    editor->setListIndex(9);
    QTest::keyClicks(editor->ScriptField, QStringLiteral("x"));
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, TheButtonRowsFollowTheCardAsItsButtonsAreAnnounced)
{
    ScriptEditor* editor = scriptWindow(1);
    // Everything from the blank row below the buttons onwards, which has to stay the same in each
    // step.
    const QStringList after = rows(*editor).mid(3);
    // Key Down starts at row 11 and moves to 10 with one button and 12 with three, so the
    // selection must stay with the item and not with the row number.
    editor->setListIndex(int(rows(*editor).indexOf(QStringLiteral("   Key Down"))));
    // The steps build on one another. The last one empties card 1 but announces card 2, so the
    // rows must stay as they were.
    const struct {
        const char* what;
        std::function<void()> change;
        int32_t announced;
        QStringList buttons;
    } steps[] = {
        {"fewer", [this] { card(1).NumButtons = 1; }, 1, {"   Go on"}},
        {"more come in by number", [this] {
             card(1).Buttons[3]->Caption = QStringLiteral("Three");
             card(1).NumButtons = 3;
         }, 1, {"   Go on", "   Button #2", "   Button #3"}},
        {"a changed caption renames its row only", [this] { card(1).Buttons[1]->Caption = QStringLiteral(" Stop "); },
         1, {"   Stop", "   Button #2", "   Button #3"}},
        {"a row that came in takes its next caption", [this] { card(1).Buttons[3]->Caption = QStringLiteral("Door"); },
         1, {"   Stop", "   Button #2", "   Door"}},
        {"a blank caption", [this] { card(1).Buttons[1]->Caption = QStringLiteral("  "); },
         1, {"   Button #1", "   Button #2", "   Door"}},
        {"another card's", [this] { card(1).NumButtons = 0; }, 2, {"   Button #1", "   Button #2", "   Door"}},
    };
    for (const auto& step : steps) {
        step.change();
        document.announceButtons(step.announced);
        EXPECT_EQ(rows(*editor), QStringList{"Buttons"} + step.buttons + after) << step.what;
        ASSERT_NE(editor->ListBox1->currentItem(), nullptr) << step.what;
        EXPECT_EQ(editor->ListBox1->currentItem()->text(), QStringLiteral("   Key Down")) << step.what;
        EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("PRINT 2")) << step.what;
    }
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, ANewClickAreaIsListedAfterTheLastAndARemovedOneClosesTheWindow)
{
    ScriptEditor* editor = scriptWindow(1);
    const QPointer<ScriptEditor> other = scriptWindow(2);
    QStringList expected = rows(*editor);
    card(1).ClickAreas.append(std::make_shared<QVClickArea>());
    document.announceClickAreas(1);
    // Row 7 is the blank row below the second area; the new row goes in front of it.
    expected.insert(7, QStringLiteral("   Click-Area #3"));
    EXPECT_EQ(rows(*editor), expected);
    EXPECT_EQ(rows(*other).filter(QStringLiteral("Click-Area #")), QStringList{}) << "another card's window stays";

    const QPointer<ScriptEditor> shown = editor;
    card(1).ClickAreas.resize(2);
    document.announceClickAreas(1);
    // A window that deletes itself later waits for this event, and no event loop runs here to
    // deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(other.isNull());
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ScriptEditorTest, ShowBadScriptOpensTheScriptAtTheLineWithTheNote)
{
    card(1).Scripts[15] = "BEEP\rPRINT x +\rQUIT";
    card(1).Buttons[2]->Script = "A\rB";
    card(1).ClickAreas[2]->Script = "A\rB\rC";
    const struct {
        ScriptLocation location;
        int row;
        int line;
        int selStart;
    } cases[] = {
        {ScriptLocation::CardEvent(1, 15), 13, 2, 5},
        {ScriptLocation::CardButton(1, 2), 2, 2, 2},
        {ScriptLocation::CardClickArea(1, 2), 6, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ScriptEditor* editor = showBadScript(c.location, c.line, QStringLiteral("Syntax error."));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->myCardNum, 1);
        EXPECT_EQ(editor->ListIndex(), c.row);
        EXPECT_EQ(editor->ScriptField->SelStart(), c.selStart);
        ASSERT_TRUE(editor->ScriptField->myErrWindow);
        EXPECT_EQ(editor->ScriptField->myErrWindow->StaticText1->text(), QStringLiteral("Syntax error."));
        EXPECT_TRUE(marks.isEmpty());
    }
    // No window is given for a button beyond NumButtons, a card the project lacks, or a global
    // event, which belongs to no card.
    EXPECT_EQ(showBadScript(ScriptLocation::CardButton(1, 3), 1, QStringLiteral("x")), nullptr);
    EXPECT_EQ(showBadScript(ScriptLocation::CardEvent(4, 0), 1, QStringLiteral("x")), nullptr);
    EXPECT_EQ(showBadScript(ScriptLocation::GlobalEvent(0), 1, QStringLiteral("x")), nullptr);
}

} // namespace
