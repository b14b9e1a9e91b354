/*
 * Checks how HelpEditField turns a marked-up help entry into styled text with links, and how a
 * cursor placed on a link becomes a ClickedLink signal. Entries are built from single lines,
 * loaded with LoadFromString and judged by plain text, character styles and the paired lists
 * URLTriggers and URLs. Most click tests move the text cursor instead of the mouse, so an entry
 * must be loaded before a position is looked up. Messages and beeps land in the shared
 * ScriptedDialogs instance, which is why it is reset before they are counted.
 */
#include "framework/graphics/fontmapper.h"
#include "scripteditor/helpeditfield.h"
#include "support/scripteddialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Joins without a line break after the last line. The difference matters: a break after the
// closing marker changes how related items are separated.
QString lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list.join(QLatin1Char('\n'));
}

// The first three lines are name, parameters and result type, here left empty. The related items
// cover both forms: "topic:name kind", and "link text, kind, target" for a link whose text differs
// from its target.
const QString fullEntry = lines({"MOVESPRITE", "sprite, x, y", "", "<explanation>", "Moves a sprite.",
                                 "</explanation>", "<examples>", "MOVESPRITE 1, 10, 20", "</examples>", "<related>",
                                 "Sprites:PUSHSPRITE command", "Here, kind, Sprites:SPRITEX function",
                                 "Sprites:KILLSPRITE command", "</related>"});

class HelpEditFieldTest : public ::testing::Test {
protected:
    // The dialogs object outlives a single test, so messages from an earlier one would otherwise
    // be counted here.
    HelpEditFieldTest() { ScriptedDialogs::instance().reset(); }

    // The style of the first character of the first occurrence of the text.
    QTextCharFormat styleOf(const QString& text) const
    {
        // The search is case-sensitive and takes the first hit, so callers pass enough text to get
        // past earlier occurrences.
        const qsizetype at = view.toPlainText().indexOf(text);
        EXPECT_GE(at, 0) << text.toStdString();
        return view.formatAt(int(at));
    }
    // Setting the cursor is enough to make the view react as to a click; no window has to be
    // shown.
    void click(int position)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        view.setTextCursor(cursor);
    }
    // Gives -1 when the text is not shown, without reporting it.
    int positionOf(const QString& text) const { return int(view.toPlainText().indexOf(text)); }

    HelpEditField view;
};

TEST_F(HelpEditFieldTest, RendersTheSectionsInTheirStyles)
{
    view.LoadFromString(fullEntry);
    // The empty result type adds no "as" part, and the three-part item shows as "Here kind" with
    // its target hidden.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("MOVESPRITE sprite, x, y\n\nExplanation\n\nMoves a sprite.\n\n"
                                                 "Examples\n\nMOVESPRITE 1, 10, 20\n\nRelated Items\n\n"
                                                 "PUSHSPRITE command, Here kind, KILLSPRITE command"));
    const QTextCharFormat name = styleOf(QStringLiteral("MOVESPRITE"));
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    EXPECT_EQ(name.intProperty(QTextFormat::FontPixelSize), 13);
    EXPECT_EQ(name.fontFamilies().toStringList().value(0), FontMapper::family(QStringLiteral("System")));
    EXPECT_TRUE(styleOf(QStringLiteral("sprite, x")).fontItalic());

    for (const char* heading : {"Explanation", "Examples", "Related Items"}) {
        const QTextCharFormat style = styleOf(QString::fromLatin1(heading));
        EXPECT_EQ(style.fontWeight(), QFont::Bold) << heading;
        EXPECT_FALSE(style.fontUnderline()) << heading;
        EXPECT_EQ(style.intProperty(QTextFormat::FontPixelSize), 11) << heading;
    }
    const QTextCharFormat explanation = styleOf(QStringLiteral("Moves a sprite."));
    EXPECT_EQ(explanation.fontWeight(), QFont::Normal);
    EXPECT_FALSE(explanation.fontItalic());
    // The digit is needed: "MOVESPRITE" alone would find the bold title instead of the example.
    const QTextCharFormat code = styleOf(QStringLiteral("MOVESPRITE 1"));
    EXPECT_EQ(code.fontFamilies().toStringList().value(0), FontMapper::family(QStringLiteral("Monaco")));
    EXPECT_EQ(code.intProperty(QTextFormat::FontPixelSize), 10);

    const QTextCharFormat link = styleOf(QStringLiteral("PUSHSPRITE"));
    EXPECT_TRUE(HelpEditField::isLinkStyle(link));
    EXPECT_EQ(link.foreground().color(), QColor(0, 0, 255));
    // The leading blank is the character right after PUSHSPRITE, so this also checks that the link
    // style stops at the end of the name.
    const QTextCharFormat kind = styleOf(QStringLiteral(" command"));
    EXPECT_FALSE(HelpEditField::isLinkStyle(kind));
    EXPECT_EQ(kind.foreground().color(), QColor(0, 0, 0));

    // The two lists belong together by index: "Here" at 1 leads to "Sprites:SPRITEX function" at
    // 1.
    EXPECT_EQ(view.URLTriggers, QStringList({"PUSHSPRITE", "Here", "KILLSPRITE"}));
    EXPECT_EQ(view.URLs, QStringList({"Sprites:PUSHSPRITE command", "Sprites:SPRITEX function",
                                      "Sprites:KILLSPRITE command"}));
    // Left set, this flag would keep the view from answering clicks on the links just loaded.
    EXPECT_FALSE(view.supress);
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
}

TEST_F(HelpEditFieldTest, ShortAndIncompleteEntries)
{
    // An entry may end early without an error, even right after an opening marker. Markers match
    // in any letter case, an empty related section reads "None.", and lines after its closing
    // marker are ignored.
    const struct {
        QString entry;
        QString shown;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("BEEP"), QStringLiteral("BEEP")},
        {lines({"BEEP", "", "", "<explanation>"}), QStringLiteral("BEEP\n\nExplanation\n\n")},
        {lines({"LEN", "(text)", "number"}), QStringLiteral("LEN (text) as number")},
        {lines({"BEEP", "", "", "<EXPLANATION>", "Beeps.", "</explanation>", "<examples>", "</examples>",
                "<related>", "</related>", "anything", "<related>"}),
         QStringLiteral("BEEP\n\nExplanation\n\nBeeps.\n\nExamples\n\n\nRelated Items\n\nNone.")},
        // A marker with a trailing blank is an ordinary line: the section never closes.
        {lines({"BEEP", "", "", "<explanation>", "</explanation> ", "<examples>"}),
         QStringLiteral("BEEP\n\nExplanation\n\n</explanation> \n<examples>\n")},
    };
    // One view serves all cases, so an exact match also shows that a load replaces the former
    // text.
    for (const auto& c : cases) {
        view.LoadFromString(c.entry);
        EXPECT_EQ(view.toPlainText(), c.shown) << c.entry.toStdString();
        EXPECT_FALSE(view.supress);
    }
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
    // Loads the entry with the empty related section again, as the loop ended on another one. The
    // index 4 has to follow if cases are inserted before it.
    view.LoadFromString(cases[4].entry);
    EXPECT_EQ(styleOf(QStringLiteral("None.")).fontWeight(), QFont::Normal);
}

TEST_F(HelpEditFieldTest, CommasSeparateItemsUpToTheLineBeforeTheClosingMarker)
{
    // The opening marker is part of this text, but the closing one is added below in two ways.
    const QString items = lines({"<related>", "Numbers:MIN function", "Numbers:MAX function", "Numbers:ABS function"});
    view.LoadFromString(lines({"X", "", "", "<explanation>", "</explanation>", "<examples>", "</examples>"}) + u'\n'
                        + items + QStringLiteral("\n</related>"));
    EXPECT_TRUE(view.toPlainText().endsWith(QStringLiteral("MIN function, MAX function, ABS function")));
    view.LoadFromString(lines({"X", "", "", "<explanation>", "</explanation>", "<examples>", "</examples>"}) + u'\n'
                        + items + QStringLiteral("\n</related>\n"));
    // The only change is the line break after the closing marker, yet ABS function now gets a
    // comma too. The separator thus depends on the distance to the end of the entry, not on the
    // marker coming next.
    EXPECT_TRUE(view.toPlainText().endsWith(QStringLiteral("ABS function, ")));
}

TEST_F(HelpEditFieldTest, ShortFormRelatedItemsSplitLinkFromKind)
{
    // The kind is what follows the last blank, so "Open Card event" splits into "Open Card" and
    // "event". Without a blank the name serves as both, which gives "GOTOCARD GOTOCARD".
    view.LoadFromString(lines({"X", "", "", "<explanation>", "</explanation>", "<examples>", "</examples>",
                               "<related>", "Cards:Open Card event", "Strings:LEN function", "Cards:GOTOCARD",
                               "</related>"}));
    EXPECT_EQ(view.URLTriggers, QStringList({"Open Card", "LEN", "GOTOCARD"}));
    EXPECT_TRUE(view.toPlainText().endsWith(QStringLiteral("Open Card event, LEN function, GOTOCARD GOTOCARD")));
    EXPECT_EQ(view.URLs.first(), QStringLiteral("Cards:Open Card event"));
}

TEST_F(HelpEditFieldTest, AMissingMarkerStopsWithItsMessage)
{
    // Ends without a line break, so the cases that extend it begin with one.
    const QString head = lines({"X", "", "", "<explanation>", "Text.", "</explanation>"});
    const struct {
        QString entry;
        QString message;
    } cases[] = {
        {lines({"X", "", "", "explanation"}), QStringLiteral("Parsing error: <explanation> expected.")},
        {lines({"X", "", "", "<explanation> "}), QStringLiteral("Parsing error: <explanation> expected.")},
        {head + QStringLiteral("\nExamples"), QStringLiteral("Parsing error: <examples> expected.")},
        {head + QStringLiteral("\n<examples>\n</examples>\nRelated"), QStringLiteral("Parsing error: <related> expected.")},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that exactly one message and one beep can be expected.
        ScriptedDialogs::instance().reset();
        view.LoadFromString(c.entry);
        EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{c.message});
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
        // What was written before the error stays in the view.
        EXPECT_TRUE(view.toPlainText().startsWith(QStringLiteral("X")));
        // Lets the next case start with the flag off, whatever the stopped load left behind.
        view.supress = false;
    }
}

TEST_F(HelpEditFieldTest, ClickingInsideALinkSelectsItAndNamesItsTarget)
{
    view.LoadFromString(fullEntry);
    QSignalSpy clicked(&view, &HelpEditField::ClickedLink);
    // Three characters into the link, to show that a hit need not be at its start.
    click(positionOf(QStringLiteral("PUSHSPRITE")) + 3);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("PUSHSPRITE"));
    EXPECT_EQ(clicked[0][1].toString(), QStringLiteral("Sprites:PUSHSPRITE command"));
    // The view widens the selection to the whole link, and the count of one above shows that this
    // raises no second signal.
    EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("PUSHSPRITE"));

    click(positionOf(QStringLiteral("Here")));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][1].toString(), QStringLiteral("Sprites:SPRITEX function"));
}

TEST_F(HelpEditFieldTest, ClicksOutsideLinksOrWhileSupressedDoNothing)
{
    view.LoadFromString(fullEntry);
    QSignalSpy clicked(&view, &HelpEditField::ClickedLink);
    click(positionOf(QStringLiteral("Explanation")) + 2);
    click(positionOf(QStringLiteral("Moves a sprite")) + 2);
    // Lands inside "kind", the plain word directly behind the link "Here".
    click(positionOf(QStringLiteral(" kind")) + 2);
    // With the flag off, the next click would raise the signal, as it does in the test before.
    view.supress = true;
    click(positionOf(QStringLiteral("PUSHSPRITE")) + 2);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(HelpEditFieldTest, LinksWithTheSameTextLeadToTheFirstTarget)
{
    // The link texts differ only in case. The lookup goes by text and ignores case, so "go" finds
    // the entry of "Go" first.
    view.LoadFromString(lines({"X", "", "", "<explanation>", "</explanation>", "<examples>", "</examples>",
                               "<related>", "Go, one, Cards:A one", "go, two, Cards:B two", "</related>"}));
    QSignalSpy clicked(&view, &HelpEditField::ClickedLink);
    // Lower case on purpose: it finds the second link, not the first.
    click(positionOf(QStringLiteral("go")) + 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toString(), QStringLiteral("Cards:A one"));
}

TEST_F(HelpEditFieldTest, AMouseClickOnALinkFollowsIt)
{
    // A real mouse event needs a laid-out view of a known size.
    view.resize(400, 300);
    view.show();
    view.LoadFromString(fullEntry);
    QSignalSpy clicked(&view, &HelpEditField::ClickedLink);
    QTextCursor at(view.document());
    at.setPosition(positionOf(QStringLiteral("KILLSPRITE")) + 2);
    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the view itself.
    const QRect place = view.cursorRect(at);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toString(), QStringLiteral("Sprites:KILLSPRITE command"));
}

TEST_F(HelpEditFieldTest, ClickLinkRaisesTheEventDirectly)
{
    // Nothing is loaded, so the signal carries just the two arguments and depends on no link list.
    QSignalSpy clicked(&view, &HelpEditField::ClickedLink);
    view.ClickLink(QStringLiteral("ROUND"), QStringLiteral("Numbers:ROUND function"));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toString(), QStringLiteral("Numbers:ROUND function"));
}

} // namespace
