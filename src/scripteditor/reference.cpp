/*
 * Builds the reference window, in which the tree, the links and the search field all end in one
 * entry view. Topic rows get their entries from the texts on expanding and lose them on
 * collapsing. A hidden second column carries each entry's record number, by which the selected
 * text is looked up. A clicked link or a single search hit selects a row, and the change of
 * selection draws the page. The loops over the texts yield between records, so other events, even
 * a newer search, can run in the middle of them.
 */
#include "scripteditor/reference.h"

#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/selectallfield.h"
#include "framework/windows/windowmodule.h"
#include "scripteditor/helpeditfield.h"
#include "scripteditor/referencerowpainter.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditorsettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The size at creation, used again by Open when no stored place can be used.
constexpr int designedWidth = 630;
constexpr int designedHeight = 370;

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The framework's text order: letter case aside, then as stored.
bool textOrder(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The part before the first colon: "Cards:Draw Method" gives "Cards". A name without a colon is
// returned whole.
QString topicOf(const QString& name)
{
    return name.section(QLatin1Char(':'), 0, 0);
}

// The part between the first colon and the next, or the end: "Cards:Draw Method" gives "Draw
// Method". Without a colon the result is empty.
QString itemOf(const QString& name)
{
    return name.section(QLatin1Char(':'), 1, 1);
}

// Words count from 0: word 1 of "Draw Method" is "Method". Past the last word the result is empty,
// and two spaces in a row enclose an empty word.
QString word(const QString& item, int n)
{
    return item.section(QLatin1Char(' '), n, n);
}

// fillTree makes just the topic rows bold, so this tells a topic from an entry. The Introduction
// row is not bold and counts with the entries here.
bool isBold(const QTreeWidgetItem* row)
{
    return row->font(0).bold();
}
}

Reference::Reference(const ReferenceTexts& texts, ScriptEditorSettings& settings,
                     std::function<void()> writePreferences)
    : Window(FrameKind::Document), texts_(texts), settings_(settings), writePreferences_(std::move(writePreferences))
{
    setWindowTitle(QStringLiteral("Scripting Reference"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    content_->setMinimumSize(400, 200);
    layout->addWidget(content_);
    if (MenuBar* bar = MenuBar::application())
        bar->installOn(this);

    ListBox1 = new QTreeWidget(content_);
    ListBox1->setColumnCount(2);
    // Column 1 holds the record number as text. showSelection and the row painter read it, so it
    // must be filled even though it is not seen.
    ListBox1->setColumnHidden(1, true);
    ListBox1->setHeaderHidden(true);
    ListBox1->setFont(HelpEditField::layoutFont(QStringLiteral("SmallSystem"), 11));
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long entry names widen the column; the list then scrolls sideways.
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A stretched last section would take the viewport's width and undo the one set by
    // fitTopicColumn.
    ListBox1->header()->setStretchLastSection(false);
    // The view does not take ownership of its delegate; ListBox1 as the parent deletes it.
    ListBox1->setItemDelegate(new ReferenceRowPainter(texts_, ListBox1));

    EditField1 = new HelpEditField(content_);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    EditField2 = new SelectAllField(content_);
    EditField2->setFont(HelpEditField::layoutFont(QStringLiteral("System"), 13));

    StaticText1 = new QLabel(QStringLiteral("Search:"), content_);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1->setFont(HelpEditField::layoutFont(QStringLiteral("System"), 13));

    ScrollBar1 = new QScrollBar(Qt::Horizontal, content_);
    ScrollBar1->setRange(0, 0);
    ScrollBar1->setPageStep(20);

    setTabOrder(ListBox1, EditField1);
    setTabOrder(EditField1, EditField2);

    resize(designedWidth, designedHeight);
    // A hidden window gets its resize event only when it is shown, so the first placement is made
    // here. Every control must exist by now, because layoutControls touches them all.
    layoutControls();

    connect(ListBox1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* row) {
        Framework::guard([&] { expandRow(row); });
    });
    connect(ListBox1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* row) {
        // takeChildren hands the rows over to the caller, so they must be deleted here. The next
        // expansion makes new ones.
        qDeleteAll(row->takeChildren());
        fitTopicColumn();
    });
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, [this] {
        Framework::guard([this] { showSelection(); });
    });
    connect(EditField1, &HelpEditField::ClickedLink, this, [this](const QString&, const QString& target) {
        Framework::guard([&] { FollowLink(target); });
    });
    // Focus alone also searches, so going back to the field after reading an entry brings the
    // results back without a change to the text.
    connect(EditField2, &SelectAllField::GotFocus, this, [this] { Framework::guard([this] { Search(); }); });
    connect(EditField2, &QLineEdit::textChanged, this, [this] { Framework::guard([this] { Search(); }); });

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] {
        close();
        return true;
    });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });

    fillTree();
    DefaultMsg();
}

// The list is built on the first call. A record belongs to a topic when the part before its colon
// equals one of these names, letter case aside; a record with another topic gets no row in the
// tree, though a search can still find its name.
const QStringList& Reference::Topics()
{
    static const QStringList topics{
        QStringLiteral("Arrays"),    QStringLiteral("Buttons"),        QStringLiteral("Cards"),
        QStringLiteral("Click-Areas"), QStringLiteral("Code Execution"), QStringLiteral("Files"),
        QStringLiteral("Input"),     QStringLiteral("Movies"),         QStringLiteral("Numbers"),
        QStringLiteral("Output"),    QStringLiteral("Painting"),       QStringLiteral("Sockets"),
        QStringLiteral("Sounds"),    QStringLiteral("Sprites"),        QStringLiteral("Strings"),
        QStringLiteral("System"),    QStringLiteral("Variables"),      QStringLiteral("Window"),
    };
    return topics;
}

Reference* Reference::ShowReference(WindowSlot<Reference>& slot, const ReferenceTexts& texts,
                                    ScriptEditorSettings& settings, std::function<void()> writePreferences)
{
    Reference* window = slot.open(texts, settings, std::move(writePreferences));
    window->show();
    // An open window may lie behind others, and showing it again would not bring it forward.
    window->raise();
    window->activateWindow();
    return window;
}

// Topics start without entries, since expandRow adds them on demand. The Introduction must stay
// the first row, because showSelection knows it by its position.
void Reference::fillTree()
{
    ListBox1->clear();
    auto* introduction = new QTreeWidgetItem(ListBox1, {QStringLiteral("Introduction"), QString()});
    introduction->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    for (const QString& topic : Topics()) {
        auto* row = new QTreeWidgetItem(ListBox1, {topic, QString()});
        // A row without children normally has no expansion arrow. Forcing it lets the user expand
        // the topic, which is what fills it.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        QFont bold = row->font(0);
        bold.setBold(true);
        row->setFont(0, bold);
    }
}

// Collects the matching records first and adds their rows only when all are sorted, as the records
// come in the order of the files, not of the alphabet.
void Reference::expandRow(QTreeWidgetItem* topic)
{
    // Rows left from an earlier filling would otherwise appear twice.
    qDeleteAll(topic->takeChildren());
    struct Key {
        QString item;
        QString number;
    };
    std::vector<Key> keys;
    const ReferenceTexts& texts = texts_;
    for (int i = 0; i < texts.Count(); ++i) {
        const ReferenceTexts::Record& record = texts.at(i);
        if (sameText(topicOf(record.name), topic->text(0)))
            keys.push_back({itemOf(record.name), QString::number(record.number)});
        Framework::yield();
    }
    // The numbers are compared only between equal items, which gives duplicates a fixed order.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.item != b.item ? textOrder(a.item, b.item) : textOrder(a.number, b.number);
    });
    for (const Key& key : keys)
        new QTreeWidgetItem(topic, {key.item, key.number});
    fitTopicColumn();
}

// With a viewport of 160 pixels, names needing 210 give a column of 210 and a list that scrolls by
// 50; names needing 120 give 160. Call this after any change to the rows or to the list's width.
void Reference::fitTopicColumn()
{
    // The tree view makes this method protected, but its base class has it public. The call is
    // virtual and still reaches the tree's own version.
    const int names = static_cast<const QAbstractItemView*>(ListBox1)->sizeHintForColumn(0);
    ListBox1->setColumnWidth(0, std::max(ListBox1->viewport()->width(), names));
}

// Chooses the page by the kind of row: the first row shows the HTML introduction, a row with a
// number its entry markup, and a topic row or no selection the default message.
void Reference::showSelection()
{
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    QTreeWidgetItem* row = selected.isEmpty() ? nullptr : selected.first();
    if (row && row == ListBox1->topLevelItem(0)) {
        const std::optional<QString> introduction =
            texts_.Text(ReferenceTexts::IntroductionNumber);
        EditField1->SetStyledText(introduction.value_or(QString()));
    } else if (row && !row->text(1).isEmpty()) {
        const std::optional<QString> entry = texts_.Text(row->text(1).toInt());
        // A number without a record is treated like an empty entry.
        EditField1->LoadFromString(entry.value_or(QString()));
    } else {
        DefaultMsg();
    }
}

// Gathers the rows of both tree levels, with entries only under expanded topics; whether a row is
// scrolled into view plays no part. The result is a separate list, so a caller may expand rows
// while going through it.
QList<QTreeWidgetItem*> Reference::visibleRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < ListBox1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = ListBox1->topLevelItem(i);
        rows.append(top);
        if (top->isExpanded()) {
            for (int j = 0; j < top->childCount(); ++j)
                rows.append(top->child(j));
        }
    }
    return rows;
}

// Works in two passes. Expanding the topic fills it through the itemExpanded handler before
// setExpanded returns, so the second pass must ask for the rows again to see the new entries.
void Reference::FollowLink(const QString& target)
{
    const QString topic = topicOf(target);
    const QString item = itemOf(target);
    for (QTreeWidgetItem* row : visibleRows()) {
        if (isBold(row) && sameText(row->text(0), topic))
            row->setExpanded(true);
    }
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItem* row : visibleRows()) {
        if (!isBold(row) && sameText(row->text(0), item))
            found = row;
    }
    if (!found) {
        // No such entry: say so rather than leave the former page standing.
        ListBox1->clearSelection();
        // Clearing an empty selection sends no signal, so the message cannot be left to
        // showSelection.
        DefaultMsg();
        return;
    }
    // Selecting a row that is already selected sends no signal either. The page is then drawn
    // directly, as the view may hold a message instead of the entry.
    if (found->isSelected()) {
        showSelection();
    } else {
        ListBox1->setCurrentItem(found);
    }
    ListBox1->scrollToItem(found);
}

// Clearing comes first because it resets the insertion style; a style set before it would be lost.
void Reference::writeLine(const QString& message)
{
    EditField1->ClearText();
    EditField1->SelBold(false);
    EditField1->SelTextSize(11);
    EditField1->SelTextFont(QStringLiteral("SmallSystem"));
    EditField1->SelText(message);
}

void Reference::DefaultMsg()
{
    writeLine(QStringLiteral("Select a topic to view, or enter a search above."));
}

void Reference::MinSearch()
{
    writeLine(QStringLiteral("Enter at least two characters to search."));
}

void Reference::Search()
{
    // Each yield may let the next keystroke in, and with it a newer search:
    // that one replaces this one, which then stops.
    const quint64 run = ++searchRuns_;
    const QString query = EditField2->text();
    // The counter has already moved on, so an older search waiting in a yield stops and cannot
    // write over the messages below. Both early returns leave Results as it was.
    if (query.isEmpty()) {
        DefaultMsg();
        return;
    }
    if (query.size() == 1) {
        MinSearch();
        return;
    }
    Results.clear();
    const QPointer<Reference> self(this);
    // Hits gather in a local list, so a search that is overtaken adds nothing to Results.
    QStringList found;
    const ReferenceTexts& texts = texts_;
    for (int i = 0; i < texts.Count(); ++i) {
        const ReferenceTexts::Record& record = texts.at(i);
        if (record.number > ReferenceTexts::IntroductionNumber) {
            // The name, parameter and result lines and the explanation.
            QString searched = record.text;
            // Taking out the opening tag and cutting at the closing one keeps the tags themselves
            // from matching. "<explanation>Adds</explanation><examples>" is searched as "Adds", so
            // the word "explanation" does not hit every entry.
            const QLatin1String open("<explanation>");
            if (const qsizetype start = searched.indexOf(open, 0, Qt::CaseInsensitive); start >= 0)
                searched.remove(start, open.size());
            // Without a closing tag the rest of the record is searched too.
            const qsizetype end = searched.indexOf(QLatin1String("</explanation>"), 0, Qt::CaseInsensitive);
            if (end >= 0)
                searched.truncate(end);
            if (searched.contains(query, Qt::CaseInsensitive) || record.name.contains(query, Qt::CaseInsensitive))
                found.append(record.name);
        }
        Framework::yield();
        // The window may have been deleted during the yield. The pointer is tested first, since
        // searchRuns_ can be read only while the window exists.
        if (!self || searchRuns_ != run)
            return;
    }
    Results = found;
    // A single hit is opened like a clicked link: ClickLink raises ClickedLink, which leads to
    // FollowLink.
    if (Results.size() == 1) {
        EditField1->ClickLink(word(itemOf(Results.first()), 0), Results.first());
        return;
    }
    std::sort(Results.begin(), Results.end(), textOrder);
    // This must come before writeResults. Losing a selection runs showSelection, whose default
    // message would otherwise replace the results.
    ListBox1->clearSelection();
    writeResults(query);
}

// Writes the hits under topic headings, each with its first word as a link. It expects Results to
// be sorted, which puts the names of one topic next to each other.
void Reference::writeResults(const QString& query)
{
    HelpEditField& view = *EditField1;
    // The writing itself changes the selection, which must not be taken for clicks on links.
    view.supress = true;
    view.URLs.clear();
    view.URLTriggers.clear();
    view.ClearText();
    view.SelTextFont(QStringLiteral("System"));
    view.SelTextSize(13);
    view.SelBold(true);
    view.SelText(QStringLiteral("Search Results for "));
    view.SelItalic(true);
    view.SelText(query);
    view.SelItalic(false);
    view.SelTextFont(QStringLiteral("SmallSystem"));
    view.SelTextSize(11);
    QString previousTopic;
    for (int i = 0; i < Results.size(); ++i) {
        const QString& name = Results[i];
        const QString item = itemOf(name);
        // A heading is written where the topic changes: "Cards:Draw Method", "Cards:Erase Method"
        // and "Files:Open Function" get two. The test for index 0 gives the first hit its heading
        // whatever previousTopic holds.
        if (i == 0 || !sameText(topicOf(name), previousTopic)) {
            view.SelTextColor(Qt::black);
            view.SelBold(true);
            view.SelText(QStringLiteral("\n\n") + topicOf(name) + QStringLiteral(":\n"));
        }
        previousTopic = topicOf(name);
        view.SelText(QStringLiteral("     "));
        view.SelTextColor(QColor(0, 0, 255));
        // Underline and bold together mark a run as a link, so both must be on for this word and
        // off again before the next text.
        view.SelUnderline(true);
        view.SelBold(true);
        view.SelText(word(item, 0));
        // The word and the full name are added as a pair, so one index fits both lists.
        view.URLTriggers.append(word(item, 0));
        view.URLs.append(name);
        view.SelUnderline(false);
        view.SelBold(false);
        view.SelTextColor(Qt::black);
        view.SelText(QLatin1Char(' ') + word(item, 1));
        view.SelText(QStringLiteral("\n"));
    }
    if (Results.isEmpty()) {
        // Bold is still on from the title, as no hit has turned it off.
        view.SelBold(false);
        view.SelText(QStringLiteral("\n\nNo results."));
    }
    view.ScrollToTop();
    // Ended last, so that nothing written or scrolled above is examined for links.
    view.supress = false;
}

void Reference::Open()
{
    const std::array<qint32, 4>& place = settings_.HelpPos;
    // A zero in any of the four values counts as no stored place: {0, 44, 630, 370} leads to the
    // designed size, centred.
    const bool stored = std::none_of(place.begin(), place.end(), [](qint32 value) { return value == 0; });
    // A stored place is used only where it would be usable on some screen.
    if (!stored
        || !WindowModule::MoveWindowToString(this, WindowModule::PositionString(place[0], place[1], place[2], place[3]))) {
        resize(designedWidth, designedHeight);
        WindowModule::Center(this);
    }
}

// Stores the place in the order x, y, width, height, which Open reads back by index. The settings
// must be filled before the preferences are written, or the former place would go into the file.
void Reference::Close()
{
    const QRect area = geometry();
    settings_.HelpPos = {area.x(), area.y(), area.width(), area.height()};
    // Calling an empty std::function throws, and the constructor allows none to be given.
    if (writePreferences_)
        writePreferences_();
}

void Reference::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
}

void Reference::layoutControls()
{
    // Each control keeps its distances to the window edges it is anchored to.
    const int width = content_->width();
    const int height = content_->height();
    // One pixel lies outside at the left, top and bottom, which hides the list's frame there.
    ListBox1->setGeometry(-1, -1, 180, height + 2);
    EditField1->setGeometry(191, 48, width - 190, height - 63);
    // The label grows to its text, and the search field makes room.
    const int label = std::max(47, StaticText1->sizeHint().width());
    StaticText1->setGeometry(191, 14, label, 22);
    // A label of 47 pixels puts the field at 191 + 47 + 12 = 250. A label of 60 moves it to 263,
    // and the field gets 13 pixels narrower, as its right edge stays 15 from the window's.
    const int field = std::max(250, 191 + label + 12);
    EditField2->setGeometry(field, 14, width - 15 - field, 22);
    ScrollBar1->setGeometry(191, height - 16, width - 206, 16);
    // Comes last because it reads the viewport's width, which follows from the list's new
    // geometry.
    fitTopicColumn();
}

void Reference::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        // A menu bar without this item gives a null pointer and is passed over.
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}
