/*
 * Keeps the game menu's rows while they are edited, with the table cells as the only storage:
 * visible text in three columns, and the script as bytes in the user data of a hidden fourth. Text
 * goes in through setCellText, which creates a missing cell and sets it up for its column. A
 * dragged row passes ownRows and ends in moveRow, which carries the items over itself instead of
 * leaving the move to the view.
 */
#include "editor/projectdialogs/gamemenulist.h"

#include "editor/projectdialogs/gamemenusetup.h"
#include "framework/clipboard/otherprogramdrag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {
// In-place editors that take at most their column's number of characters,
// whichever way the editing starts (click, typing, the edit key).
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The limit binds only the in-place editor; text written through setCellText may be
        // longer.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(index.column() == GameMenuSetup::KeyColumn ? GameMenuSetup::KeyTypingLimit
                                                                           : GameMenuSetup::NameTypingLimit);
        return editor;
    }
};
}

GameMenuList::GameMenuList(QWidget* parent) : QTableWidget(0, 4, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Ctrl"), QString()});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    setColumnWidth(GameMenuSetup::NumberColumn, 25);
    setColumnWidth(GameMenuSetup::NameColumn, 110);
    // Must follow the call that makes all columns fixed, which would otherwise undo it.
    horizontalHeader()->setSectionResizeMode(GameMenuSetup::KeyColumn, QHeaderView::Stretch);
    setColumnHidden(GameMenuSetup::ScriptColumn, true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    // A view doesn't take ownership of its delegate, so the list is made its parent.
    setItemDelegate(new LimitedCellDelegate(this));
}

QString GameMenuList::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void GameMenuList::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    // Flags and alignment are set only when the cell is created; later writes change just the
    // text.
    if (column == GameMenuSetup::NumberColumn) {
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (column == GameMenuSetup::KeyColumn) {
        cell->setTextAlignment(Qt::AlignCenter);
    }
    setItem(row, column, cell);
}

QByteArray GameMenuList::script(int row) const
{
    const QTableWidgetItem* cell = item(row, GameMenuSetup::ScriptColumn);
    return cell ? cell->data(Qt::UserRole).toByteArray() : QByteArray();
}

void GameMenuList::setScript(int row, const QByteArray& script)
{
    // Makes sure the cell exists, so that item() below isn't null. The row itself must already be
    // there.
    setCellText(row, GameMenuSetup::ScriptColumn, QString());
    item(row, GameMenuSetup::ScriptColumn)->setData(Qt::UserRole, script);
}

void GameMenuList::commitOpenEdit()
{
    // Commits before closing, since closing alone would drop the typed text. NoHint keeps the view
    // from opening another cell's editor.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GameMenuList::appendRow()
{
    const int row = rowCount();
    insertRow(row);
    // Every column gets a real item: selectedItems lists only cells that have one, and
    // GameMenuSetup uses it to tell whether a row is selected.
    for (int column = 0; column < columnCount(); ++column)
        setCellText(row, column, QString());
}

void GameMenuList::moveRow(int from, int to)
{
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    QList<QTableWidgetItem*> cells;
    // The items are taken out first because removeRow deletes whatever is still in the row.
    for (int column = 0; column < columnCount(); ++column)
        cells << takeItem(from, column);
    // The target is the row's final position, counted after the removal. Moving row 0 of A B C D
    // to 2 leaves B C D, then inserts at 2 to give B C A D.
    removeRow(from);
    insertRow(to);
    for (int column = 0; column < columnCount(); ++column)
        setItem(to, column, cells[column]);
    // The selection change also makes GameMenuSetup renumber the rows, whose number cells moved
    // along with the rest.
    selectRow(to);
}

bool GameMenuList::ownRows(const QDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    const QStringList formats = model()->mimeTypes();
    // Another program's drag may offer the same format: not a row of ours.
    const bool own = event->source() == this || (event->source() == nullptr && data && !OtherProgramDrag::holds(*data));
    // The source alone doesn't tell what is being carried, so the model's own row format must be
    // present too.
    return own && data && !formats.isEmpty() && data->hasFormat(formats.first());
}

void GameMenuList::dragEnterEvent(QDragEnterEvent* event)
{
    if (ownRows(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GameMenuList::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class runs first for its drop indicator and scrolling; its verdict on the event is
    // then replaced.
    QTableWidget::dragMoveEvent(event);
    if (ownRows(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GameMenuList::dropEvent(QDropEvent* event)
{
    if (!ownRows(event)) {
        event->ignore();
        return;
    }
    // The row being dragged is the selected one; it lands on the row under
    // the pointer, or last when dropped below the rows.
    const int from = currentRow();
    int to = indexAt(event->position().toPoint()).row();
    if (to < 0)
        to = rowCount() - 1;
    // Dropping a row on itself, or with no current row, changes nothing, as moveRow refuses both.
    moveRow(from, to);
    // Not a move for the view: it must not remove the dragged cells itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
