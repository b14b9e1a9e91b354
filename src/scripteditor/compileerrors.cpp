/*
 * Shows compile errors as a two-column list and sends a double-clicked one to the script views.
 * ShowErrors opens or reuses the slot's window, stores the views, fills the rows and brings the
 * window to the front. setRows builds errors_ and the list items in step, so one row index serves
 * both, and the double click relies on that match. Open and Close keep the static open flag
 * current.
 */
#include "scripteditor/compileerrors.h"

#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/controls/ituneslistbox.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/windowmodule.h"
#include "script/compiler/compileerrorrows.h"
#include "script/compiler/compileerrorviews.h"

#include <QResizeEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 40;

// Rows 40 pixels high; a cell of two lines shows both.
class TwoLineRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced; the width stays what the base class measures.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

} // namespace

CompileErrors::CompileErrors() : Window(FrameKind::Document)
{
    setWindowTitle(QStringLiteral("Compile Errors"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setMinimumSize(300, 200);
    setMaximumSize(64000, 64000);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    if (MenuBar* bar = MenuBar::application())
        bar->installOn(this);

    Listbox1 = new iTunesListbox(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setColumnCount(2);
    Listbox1->setHeaderLabels({QStringLiteral("Location"), QStringLiteral("Issue")});
    Listbox1->header()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->header()->setStretchLastSection(true);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setFont(FontMapper::font(QStringLiteral("SmallSystem"), 11));
    Listbox1->setItemDelegate(new TwoLineRows(Listbox1));
    Listbox1->setWordWrap(false);
    layout->addWidget(Listbox1);
    // The filter is in place before the window gets its size, so the list's first resize already
    // sets the column width.
    Listbox1->installEventFilter(this);
    resize(600, 400);

    // Only a row can be double-clicked: the space below the rows does nothing.
    connect(Listbox1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The rows are all top-level items, so this index is also the index into errors_.
        Framework::guard([&] { Listbox1_DoubleClick(Listbox1->indexOfTopLevelItem(item)); });
    });
    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] {
        close();
        return true;
    });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

CompileErrors* CompileErrors::ShowErrors(WindowSlot<CompileErrors>& slot, const CompileErrorRows& rows,
                                         CompileErrorViews& views)
{
    CompileErrors* window = slot.open();
    // A reused window may still hold the views of an earlier call, so they are replaced along with
    // the rows.
    window->views_ = &views;
    window->setRows(rows);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CompileErrors::setRows(const CompileErrorRows& rows)
{
    // Both containers are emptied and refilled together, as row n of the list must stay entry n of
    // errors_.
    Listbox1->clear();
    errors_.clear();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const CompileErrorList::Entry& entry = rows.error(row);
        errors_.push_back(entry);
        new QTreeWidgetItem(Listbox1, {QString::fromUtf8(CompileErrorRows::LocationText(entry)),
                                       QString::fromUtf8(CompileErrorRows::IssueText(entry))});
    }
}

void CompileErrors::Listbox1_DoubleClick(int row)
{
    // indexOfTopLevelItem gives -1 for an item that is not in the list, which is turned away here
    // like a row past the end.
    if (row < 0 || size_t(row) >= errors_.size())
        return;
    // A copy: showing the script may refill this list.
    const CompileErrorList::Entry entry = errors_[size_t(row)];
    if (views_)
        views_->ShowBadScript(entry.location, entry.line, entry.explanation);
}

// Uses the new width carried by the event: at 580 pixels the first column gets 580 * 35 / 100 =
// 203, and the stretched last column fills the other 377. The event is passed on to the base class
// in either case.
bool CompileErrors::eventFilter(QObject* watched, QEvent* event)
{
    // The columns keep their shares of the list: 35% and 65%.
    if (watched == Listbox1 && event->type() == QEvent::Resize)
        Listbox1->setColumnWidth(0, static_cast<QResizeEvent*>(event)->size().width() * 35 / 100);
    return Window::eventFilter(watched, event);
}

void CompileErrors::Open()
{
    CmpErrsOpen = true;
    WindowModule::Center(this);
}

void CompileErrors::Close()
{
    CmpErrsOpen = false;
}

void CompileErrors::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}
