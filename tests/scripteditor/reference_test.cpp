/*
 * Drives the scripting reference window: a tree of topics, a help view and a search field. Most
 * tests use a small set of made-up records whose numbers, words and gaps are chosen to tell the
 * cases apart, and the last one runs over the shipped texts. The fixture opens the window on first
 * use, and selecting a row, typing a search or following a link then changes the page, which is
 * compared as plain text. Rows for entries exist only while their topic is expanded, so tests
 * expand a topic before they reach for its children.
 */
#include "framework/windows/menuhandlers.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallfield.h"
#include "scripteditor/scripteditorsettings.h"
#include "scripteditor/helpeditfield.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencerowpainter.h"
#include "scripteditor/referencetexts.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Shown whenever no entry is chosen: on opening, for a topic row, for an emptied search and after
// a link that leads nowhere.
const QString defaultMessage = QStringLiteral("Select a topic to view, or enter a search above.");

// The two empty lines after the name stand for parameters and result type, so the page starts with
// the name alone. Several related items are passed as one text with line breaks.
QString entry(const char* name, const char* explanation, const char* examples, const char* related)
{
    // One arg call with all four texts fills the places in a single pass, so a percent sign inside
    // a text is not taken for another place.
    return QStringLiteral("%1\n\n\n<explanation>\n%2\n</explanation>\n<examples>\n%3\n</examples>\n<related>\n%4\n</related>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(explanation), QString::fromUtf8(examples),
             QString::fromUtf8(related));
}

// Record 100 lies below the introduction at 127, 131 has no text, and two topics hold a ROUND
// function. "Cards:MISSING command" is linked but has no record, and "zebra" occurs only in an
// example. Changing a word here can change the number of matches in the search tests.
const ReferenceTexts& fixtureTexts()
{
    // Built once and kept until the program ends, so windows and painters can go on referring to
    // it.
    static const ReferenceTexts texts({
        {127, QStringLiteral("Introduction"), QStringLiteral("<p><b>Intro</b> words</p>")},
        {100, QStringLiteral("Cards:OLD command"), entry("OLD", "old words", "OLD", "Cards:GOTOCARD command")},
        {128, QStringLiteral("Numbers:ROUND function"), entry("ROUND", "Nearest whole number.", "x", "Numbers:FLOOR function")},
        {129, QStringLiteral("Numbers:FLOOR function"), entry("FLOOR", "Rounds down.", "x", "Numbers:ROUND function")},
        {130, QStringLiteral("Cards:GOTOCARD command"),
         entry("GOTOCARD", "Shows another card.", "GOTOCARD 2", "Numbers:ROUND function\nCards:MISSING command")},
        {131, QStringLiteral("Strings:EMPTY function"), QString()},
        {132, QStringLiteral("Numbers:ABS function"), entry("ABS", "No sign.", "zebra", "Numbers:ROUND function")},
        {133, QStringLiteral("Strings:ROUND function"), entry("ROUND", "Another ROUND.", "x", "Numbers:ROUND function")},
    });
    return texts;
}

class ReferenceTest : public ::testing::Test {
protected:
    ReferenceTest()
    {
        ScriptedDialogs::instance().reset();
        // A fixed screen size makes the default window place the same on each machine.
        Platform::overrides().mainScreenSize = QSize(1024, 768);
    }
    ~ReferenceTest() override
    {
        // Looks the window up instead of using the member, which a test may have cleared or never
        // set. Deleting nullptr does nothing. The slot and settings are still alive here, as
        // members go only after this body.
        delete existingWindow<Reference>();
        Platform::overrides().mainScreenSize.reset();
    }

    // The window over the fixture texts, as the shell opens it.
    Reference* show()
    {
        // The callback counts how often the window asks for the preferences to be written.
        return Reference::ShowReference(slot, fixtureTexts(), settings, [this] { ++preferencesWritten; });
    }

    // Opens the window on first use and then keeps returning it. A test that closes the window
    // must clear the member, or this hands out a dead pointer.
    Reference& window()
    {
        if (!reference)
            reference = show();
        return *reference;
    }
    QTreeWidgetItem* topic(const QString& caption)
    {
        // Without the recursive flag only top-level rows are searched, so an entry row is never
        // returned.
        const QList<QTreeWidgetItem*> found = window().ListBox1->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Column 0 holds the caption and the hidden column 1 the record number.
    static QStringList children(const QTreeWidgetItem* row, int column = 0)
    {
        QStringList texts;
        for (int i = 0; i < row->childCount(); ++i)
            texts << row->child(i)->text(column);
        return texts;
    }
    QString shown() { return window().EditField1->toPlainText(); }
    QTreeWidgetItem* selected()
    {
        const QList<QTreeWidgetItem*> rows = window().ListBox1->selectedItems();
        return rows.isEmpty() ? nullptr : rows.first();
    }
    // Setting the text starts the search, just as typing does.
    void search(const QString& text) { window().EditField2->setText(text); }

    // The script editors' settings, as the shell hands them over.
    ScriptEditorSettings settings;
    WindowSlot<Reference> slot;
    Reference* reference = nullptr;
    int preferencesWritten = 0;
};

TEST_F(ReferenceTest, OpensWithTheIntroductionAndTheTopicsCollapsed)
{
    QTreeWidget* tree = window().ListBox1;
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Scripting Reference"));
    // The introduction and 18 topics.
    ASSERT_EQ(tree->topLevelItemCount(), 19);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Introduction"));
    EXPECT_FALSE(tree->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(tree->topLevelItem(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    for (int i = 1; i < 19; ++i) {
        const QTreeWidgetItem* row = tree->topLevelItem(i);
        // Row 0 is the introduction, so row i belongs to topic i - 1.
        EXPECT_EQ(row->text(0), Reference::Topics()[i - 1]);
        EXPECT_TRUE(row->font(0).bold());
        // A collapsed topic has no child rows, so Qt would draw no arrow for it unless told to.
        EXPECT_EQ(row->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        EXPECT_FALSE(row->isExpanded());
    }
    EXPECT_TRUE(tree->isColumnHidden(1));
    EXPECT_EQ(Reference::Topics().size(), 18);
    EXPECT_EQ(shown(), defaultMessage);
}

TEST_F(ReferenceTest, ExpandingATopicListsItsEntriesInOrder)
{
    QTreeWidgetItem* numbers = topic(QStringLiteral("Numbers"));
    numbers->setExpanded(true);
    // Sorted by name and not by record number: ABS is 132, yet comes before FLOOR at 129 and ROUND
    // at 128.
    EXPECT_EQ(children(numbers), QStringList({"ABS function", "FLOOR function", "ROUND function"}));
    EXPECT_EQ(children(numbers, 1), QStringList({"132", "129", "128"}));
    // A record numbered below the introduction is listed too.
    QTreeWidgetItem* cards = topic(QStringLiteral("Cards"));
    cards->setExpanded(true);
    EXPECT_EQ(children(cards), QStringList({"GOTOCARD command", "OLD command"}));
    numbers->setExpanded(false);
    // Collapsing removes the child rows, so a pointer to one must not be used afterwards.
    EXPECT_EQ(numbers->childCount(), 0);
    numbers->setExpanded(true);
    // Three again and not six: the rows are built anew, not added to old ones.
    EXPECT_EQ(numbers->childCount(), 3);
}

TEST_F(ReferenceTest, SelectingARowShowsWhatItStandsFor)
{
    QTreeWidget* tree = window().ListBox1;
    topic(QStringLiteral("Numbers"))->setExpanded(true);
    topic(QStringLiteral("Strings"))->setExpanded(true);

    // The third child in name order is ROUND, record 128.
    tree->setCurrentItem(topic(QStringLiteral("Numbers"))->child(2));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("ROUND\n\nExplanation\n\nNearest whole number.")));
    EXPECT_EQ(window().EditField1->URLs, QStringList{"Numbers:FLOOR function"});

    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(shown(), QStringLiteral("Intro words"));
    // The introduction is rich text, so its tags turn into styles and do not show.
    EXPECT_EQ(window().EditField1->formatAt(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(window().EditField1->URLs, QStringList{"Numbers:FLOOR function"}) << "links stay as they were";

    // A topic row has no page of its own.
    tree->setCurrentItem(topic(QStringLiteral("Strings")));
    EXPECT_EQ(shown(), defaultMessage);

    tree->setCurrentItem(topic(QStringLiteral("Strings"))->child(0));
    EXPECT_EQ(topic(QStringLiteral("Strings"))->child(0)->text(0), QStringLiteral("EMPTY function"));
    // A record without text clears the page and is not taken for a badly formed entry, so no
    // message appears either.
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
}

// The using lines make the inherited function callable from the test and take over the
// constructors.
struct ExposedPainter : ReferenceRowPainter {
    using ReferenceRowPainter::initStyleOption;
    using ReferenceRowPainter::ReferenceRowPainter;
};

TEST_F(ReferenceTest, EntryRowsAreGreyWhenEmptyAndWhiteWhenSelected)
{
    QTreeWidget* tree = window().ListBox1;
    topic(QStringLiteral("Strings"))->setExpanded(true);
    ExposedPainter painter(fixtureTexts(), nullptr);
    // Returns the text colour the painter chooses for a row. The selected state has to be set
    // before the call, since the painter reads it from the option.
    const auto colourOf = [&](QTreeWidgetItem* row, bool isSelected) {
        QStyleOptionViewItem option;
        option.state = isSelected ? QStyle::State_Selected : QStyle::State_None;
        painter.initStyleOption(&option, tree->indexFromItem(row));
        return option.palette.color(QPalette::Text);
    };
    QTreeWidgetItem* strings = topic(QStringLiteral("Strings"));
    // Child 0 is EMPTY, whose record has no text, and child 1 is ROUND, which has one. Selection
    // outranks the grey, as the third check shows.
    EXPECT_EQ(colourOf(strings->child(0), false), QColor(153, 153, 153));
    EXPECT_EQ(colourOf(strings->child(1), false), QColor(0, 0, 0));
    EXPECT_EQ(colourOf(strings->child(0), true), QColor(255, 255, 255));
    QStyleOptionViewItem plain;
    painter.initStyleOption(&plain, tree->indexFromItem(strings));
    EXPECT_EQ(colourOf(strings, false), plain.palette.color(QPalette::Text));
}

TEST_F(ReferenceTest, ShortSearchesShowTheirMessages)
{
    search(QStringLiteral("R"));
    EXPECT_EQ(shown(), QStringLiteral("Enter at least two characters to search."));
    search(QString());
    EXPECT_EQ(shown(), defaultMessage);
    search(QStringLiteral("R"));
    // Clearing the field has to end up on the same page as setting an empty text.
    window().EditField2->clear();
    EXPECT_EQ(shown(), defaultMessage);
}

TEST_F(ReferenceTest, TheSearchFieldSearchesWhenItGetsTheFocus)
{
    search(QStringLiteral("R"));
    topic(QStringLiteral("Numbers"))->setExpanded(true);
    // Replaces the message with the ABS entry while the field still holds "R", so only a new
    // search can bring the message back.
    window().ListBox1->setCurrentItem(topic(QStringLiteral("Numbers"))->child(0));
    ASSERT_TRUE(shown().startsWith(QStringLiteral("ABS")));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent directly, the event arrives at once and does not depend on the window system giving the
    // window the focus.
    QCoreApplication::sendEvent(window().EditField2, &focusIn);
    EXPECT_EQ(shown(), QStringLiteral("Enter at least two characters to search."));
}

TEST_F(ReferenceTest, ControlsKeepTheirDistancesToTheEdgesTheyAreAnchoredTo)
{
    // Collects the distances that must survive a resize. QRect's right() and bottom() lie one
    // pixel inside the real edge, which does not matter as both lists are measured the same way.
    const auto margins = [this] {
        const QWidget* content = window().EditField1->parentWidget();
        const QRect view = window().EditField1->geometry();
        const QRect field = window().EditField2->geometry();
        return QList<int>{content->width() - view.right(), content->height() - view.bottom(),
                          content->width() - field.right(), content->height() - window().ListBox1->height(),
                          content->height() - window().ScrollBar1->geometry().bottom(), view.left(), view.top(),
                          window().StaticText1->width()};
    };
    window().show();
    window().resize(630, 370);
    // The content may get its new size only after events have run, so measuring at once could read
    // the old layout.
    ASSERT_TRUE(eventually([this] { return window().EditField1->parentWidget()->width() == 630; }));
    const QList<int> before = margins();
    const int viewWidth = window().EditField1->width();
    window().resize(800, 600);
    ASSERT_TRUE(eventually([this] { return window().EditField1->parentWidget()->width() == 800; }));
    // The window grows by 800 - 630 = 170, and the view takes up all of it because both its sides
    // are anchored.
    EXPECT_EQ(window().EditField1->width(), viewWidth + 170);
    EXPECT_EQ(margins(), before);
    // The label keeps its place and shows its whole text left of the search field.
    const QRect label = window().StaticText1->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(191, 14));
    EXPECT_EQ(label.height(), 22);
    // The width is compared with the size hint, not a number, as it depends on the font in use.
    EXPECT_GE(label.width(), window().StaticText1->sizeHint().width());
    EXPECT_LT(label.right(), window().EditField2->geometry().left());
}

TEST_F(ReferenceTest, ASingleMatchOpensItsEntry)
{
    // Matches only "Shows another card.", which shows that letter case is ignored.
    search(QStringLiteral("shows ANOTHER"));
    // The row to select does not exist until its topic is expanded, so a single match has to open
    // the topic first.
    EXPECT_TRUE(topic(QStringLiteral("Cards"))->isExpanded());
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->text(0), QStringLiteral("GOTOCARD command"));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("GOTOCARD")));
    // Selecting the found row must leave the search text alone, or the user's typing would be
    // lost.
    EXPECT_EQ(window().EditField2->text(), QStringLiteral("shows ANOTHER"));
    EXPECT_EQ(window().results(), QStringList{"Cards:GOTOCARD command"});

    // A match in the name alone counts.
    search(QStringLiteral("EMPTY"));
    ASSERT_NE(selected(), nullptr);
    // This record has no text, so nothing but its name can have matched.
    EXPECT_EQ(selected()->text(0), QStringLiteral("EMPTY function"));
}

TEST_F(ReferenceTest, SeveralMatchesListLinksGroupedByTopic)
{
    topic(QStringLiteral("Numbers"))->setExpanded(true);
    // Selects an entry first, so that the check for no selection further down means something.
    window().ListBox1->setCurrentItem(topic(QStringLiteral("Numbers"))->child(0));
    search(QStringLiteral("round"));
    // FLOOR matches through "Rounds down.", the other two through their names. GOTOCARD and ABS
    // mention ROUND only as a related item, which does not count.
    EXPECT_EQ(shown(), QStringLiteral("Search Results for round\n\nNumbers:\n     FLOOR function\n     ROUND function\n"
                                      "\n\nStrings:\n     ROUND function\n"));
    HelpEditField& view = *window().EditField1;
    EXPECT_EQ(view.URLTriggers, QStringList({"FLOOR", "ROUND", "ROUND"}));
    // The two ROUND links have the same text but different targets, so the targets carry the
    // topic.
    EXPECT_EQ(view.URLs, QStringList({"Numbers:FLOOR function", "Numbers:ROUND function", "Strings:ROUND function"}));
    // Lower-case "round" occurs only in the heading line, so this is the style of the repeated
    // search text.
    EXPECT_TRUE(view.formatAt(int(shown().indexOf(QStringLiteral("round")))).fontItalic());
    EXPECT_TRUE(HelpEditField::isLinkStyle(view.formatAt(int(shown().indexOf(QStringLiteral("FLOOR"))))));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(view.supress);
}

TEST_F(ReferenceTest, AKeystrokeDuringASearchReplacesIt)
{
    // The first case replaces the running search with another full one, the second with a text too
    // short to search. The latter leaves the results empty here, which skips their check.
    const struct {
        const char* typedNext;
        QString page;
        QStringList results;
    } cases[] = {
        {"rou",
         QStringLiteral("Search Results for rou\n\nNumbers:\n     FLOOR function\n     ROUND function\n\n\nStrings:\n"
                        "     ROUND function\n"),
         {"Numbers:FLOOR function", "Numbers:ROUND function", "Strings:ROUND function"}},
        {"r", QStringLiteral("Enter at least two characters to search."), {}},
    };
    for (const auto& c : cases) {
        const QString next = QString::fromLatin1(c.typedNext);
        // The next key arrives while the search for "ro" yields; a pass may
        // come too soon for the event loop to run, so try again until it did.
        bool searching = false;
        bool arrivedDuringTheSearch = false;
        for (int attempt = 0; attempt < 500 && !arrivedDuringTheSearch; ++attempt) {
            // Empties the field, so that setting "ro" is a real change in each attempt.
            search(QString());
            // A timer of zero fires only when the event loop runs. If that happens inside the
            // search for "ro", the new text arrives in the middle of it.
            QTimer::singleShot(0, &window(), [&] {
                // The flag is on only while the "ro" search is on the stack, so this tells a real
                // interruption from a late one.
                arrivedDuringTheSearch = searching;
                search(next);
            });
            searching = true;
            search(QStringLiteral("ro"));
            searching = false;
            // Lets a timer that did not fire during the search run now. Otherwise it could go off
            // in a later attempt, or after the variables it refers to are gone.
            QCoreApplication::processEvents();
            // A short pause before the next try; 500 tries add up to about a quarter of a second.
            QThread::usleep(500);
        }
        // Without an interruption the checks below would prove nothing, so the test stops here.
        ASSERT_TRUE(arrivedDuringTheSearch) << c.typedNext;
        EXPECT_EQ(window().EditField2->text(), next);
        // The interrupted search resumes after the newer one has finished, and must not write its
        // own page over it.
        EXPECT_EQ(shown(), c.page) << c.typedNext;
        if (!c.results.isEmpty()) {
            EXPECT_EQ(window().results(), c.results) << c.typedNext;
        }
    }
}

TEST_F(ReferenceTest, NoMatchSaysSoAndNeverShowsTheFormerEntry)
{
    // Starts on a selected row, so that a search without matches has a selection and a page to
    // replace.
    window().ListBox1->setCurrentItem(window().ListBox1->topLevelItem(0));
    // Examples, related items, the introduction and records below it are not searched.
    for (const char* query : {"qqq", "zebra", "MISSING", "Intro", "old words"}) {
        search(QString::fromLatin1(query));
        EXPECT_EQ(shown(), QStringLiteral("Search Results for %1\n\nNo results.").arg(QString::fromLatin1(query)));
        // An empty result must also drop the links of the page before, or they would stay on the
        // list with no text to belong to.
        EXPECT_TRUE(window().EditField1->URLs.isEmpty());
        EXPECT_EQ(selected(), nullptr);
    }
}

TEST_F(ReferenceTest, FollowingALinkSelectsTheLinkedEntry)
{
    topic(QStringLiteral("Cards"))->setExpanded(true);
    window().ListBox1->setCurrentItem(topic(QStringLiteral("Cards"))->child(0));
    // The target is written in another letter case than the record, and is still found.
    window().EditField1->ClickLink(QStringLiteral("ROUND"), QStringLiteral("numbers:round FUNCTION"));
    // The topic was collapsed until now, so following the link has to expand it to have a row to
    // select.
    EXPECT_TRUE(topic(QStringLiteral("Numbers"))->isExpanded());
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->parent(), topic(QStringLiteral("Numbers")));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("ROUND\n\nExplanation\n\nNearest")));

    // The same item under two expanded topics: the lower row wins.
    topic(QStringLiteral("Strings"))->setExpanded(true);
    window().EditField1->ClickLink(QStringLiteral("ROUND"), QStringLiteral("Numbers:ROUND function"));
    EXPECT_EQ(selected()->parent(), topic(QStringLiteral("Strings")));
}

TEST_F(ReferenceTest, ALinkToAMissingEntrySaysSoInsteadOfLeavingTheOldEntry)
{
    topic(QStringLiteral("Cards"))->setExpanded(true);
    window().ListBox1->setCurrentItem(topic(QStringLiteral("Cards"))->child(0));
    ASSERT_TRUE(shown().startsWith(QStringLiteral("GOTOCARD")));
    // The topic exists but the entry does not. The topic still opens, while the selection and the
    // GOTOCARD page go.
    window().EditField1->ClickLink(QStringLiteral("MISSING"), QStringLiteral("Cards:MISSING command"));
    EXPECT_TRUE(topic(QStringLiteral("Cards"))->isExpanded());
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(shown(), defaultMessage);
}

TEST_F(ReferenceTest, ALinkToTheSelectedEntryShowsItAgain)
{
    topic(QStringLiteral("Numbers"))->setExpanded(true);
    window().ListBox1->setCurrentItem(topic(QStringLiteral("Numbers"))->child(2));
    // Puts a message in place of the entry, so a link that did nothing would be noticed.
    search(QStringLiteral("R"));
    ASSERT_EQ(shown(), QStringLiteral("Enter at least two characters to search."));
    // Selecting a row that is already selected gives no change signal in Qt, so the page cannot
    // rely on one to come back.
    window().EditField1->ClickLink(QStringLiteral("ROUND"), QStringLiteral("Numbers:ROUND function"));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("ROUND\n\nExplanation")));
}

TEST_F(ReferenceTest, OpensWhereTheStoredPlaceIsUsable)
{
    // The default size centred on the 1024 by 768 screen: (1024 - 630) / 2 = 197 and (768 - 370) /
    // 2 = 199.
    const QRect centred(197, 199, 630, 370);
    // Stored as left, top, width and height. A top of 0 counts as not usable. Left -200 with width
    // 500 still reaches to 300 and is kept, while -900 ends at -400, off the screen.
    const struct {
        std::array<qint32, 4> stored;
        QRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, centred},
        {{100, 0, 500, 300}, centred},
        {{100, 120, 500, 300}, QRect(100, 120, 500, 300)},
        {{-200, 50, 500, 300}, QRect(-200, 50, 500, 300)},
        // Wholly off the screen, or too small to use: the default place.
        {{3000, 3000, 500, 300}, centred},
        {{-900, 50, 500, 300}, centred},
        {{100, 120, 10, 300}, centred},
    };
    for (const auto& c : cases) {
        // Must be set before the window opens, as the place is read then.
        settings.HelpPos = c.stored;
        // Calls show() and not window(), so the member stays empty and never points to a window
        // deleted in this loop.
        Reference* opened = show();
        EXPECT_EQ(opened->geometry(), c.expected) << c.stored[0] << "," << c.stored[1] << "," << c.stored[2];
        // Frees the slot, so the next case opens a new window and does not get this one back with
        // its old place.
        delete opened;
    }
}

TEST_F(ReferenceTest, ClosingSavesThePlaceAndReopeningStartsAfresh)
{
    // The result is not kept, so the next line asks for the window again. It has to get the same
    // one, or a second window would still be there after closing.
    show();
    EXPECT_TRUE(window().isVisible());
    window().setGeometry(40, 60, 500, 320);
    topic(QStringLiteral("Numbers"))->setExpanded(true);
    search(QStringLiteral("round"));
    EXPECT_TRUE(MenuHandlers::HasMenuHandler(&window(), QStringLiteral("FileClose")));
    window().close();
    // The closed window is about to be destroyed, and window() would otherwise go on returning it.
    reference = nullptr;
    EXPECT_EQ(settings.HelpPos, (std::array<qint32, 4>{40, 60, 500, 320}));
    // One close means one write, although the window was asked for twice.
    EXPECT_EQ(preferencesWritten, 1);
    // The window is not gone as soon as close() returns, so the test waits before opening another.
    ASSERT_TRUE(eventually([] { return existingWindow<Reference>() == nullptr; }));

    Reference* again = show();
    reference = again;
    EXPECT_EQ(again->geometry(), QRect(40, 60, 500, 320));
    // Only the place is carried over; the expanded topic, the search text and the page are not.
    EXPECT_FALSE(topic(QStringLiteral("Numbers"))->isExpanded());
    EXPECT_TRUE(again->EditField2->text().isEmpty());
    EXPECT_EQ(shown(), defaultMessage);
}

// Runs over the real texts without the fixture, so it brings its own settings and slot, and passes
// no callback for saving.
TEST(ShippedReferenceWindow, EveryTopicListsItsEntries)
{
    ScriptEditorSettings settings;
    WindowSlot<Reference> slot;
    Reference* reference = Reference::ShowReference(slot, ReferenceTexts::shipped(), settings, {});
    int listed = 0;
    // Starts at 1 because the introduction has no entries below it.
    for (int i = 1; i < reference->ListBox1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = reference->ListBox1->topLevelItem(i);
        row->setExpanded(true);
        EXPECT_GT(row->childCount(), 0) << row->text(0).toStdString();
        listed += row->childCount();
    }
    // One less than the records, for the introduction. A record whose topic is not in the list
    // would make the sum too small.
    EXPECT_EQ(listed, ReferenceTexts::shipped().Count() - 1);
    // Every entry's name shows whole; the list scrolls sideways for the longest.
    QTreeWidget& list = *reference->ListBox1;
    for (int i = 1; i < list.topLevelItemCount(); ++i) {
        for (int j = 0; j < list.topLevelItem(i)->childCount(); ++j) {
            QTreeWidgetItem* row = list.topLevelItem(i)->child(j);
            const QModelIndex index = list.indexFromItem(row);
            // A row narrower than its size hint would have its name cut off.
            EXPECT_GE(list.visualItemRect(row).width(), list.sizeHintForIndex(index).width())
                << row->text(0).toStdString();
        }
    }
    // No fixture cleans up here, and the window must go before the settings and slot it was given.
    delete reference;
}

} // namespace
