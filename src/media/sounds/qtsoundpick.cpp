/*
 * Shows a two-column list of tracks with Import and Cancel and reports the choice through the
 * list's selection. Rows are added first, then showModal runs until the dialog hides, and
 * ListIndex is read afterwards. Import hides the dialog with the selection kept; Cancel, Escape
 * and the close box clear it first, so -1 means cancelled. fitColumns runs again whenever a row is
 * added or the list's viewport changes size.
 */
#include "media/sounds/qtsoundpick.h"

#include "framework/core/cursorservices.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The room a list cell keeps around its text.
constexpr int cellMargins = 12;

// One runner shared by all dialogs, made on first use and empty until setModalRunner installs one.
QTSoundPick::ModalRunner& installedRunner()
{
    static QTSoundPick::ModalRunner runner;
    return runner;
}
}

QTSoundPick::QTSoundPick(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choose Track"));
    setModal(true);
    resize(300, 300);
    setMinimumSize(64, 64);

    StaticText1 = new QLabel(QStringLiteral("Select whick sound track you would like to import."), this);
    StaticText1->setWordWrap(true);

    ListBox1 = new QTreeWidget(this);
    ListBox1->setColumnCount(2);
    ListBox1->setHeaderHidden(true);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Shown from the start so that the viewport does not narrow when rows overflow.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->header()->setStretchLastSection(false);
    ListBox1->header()->setSectionResizeMode(QHeaderView::Fixed);

    PushButton1 = new QPushButton(QStringLiteral("Import"), this);
    PushButton1->setDefault(true);
    // Enabled by ListBox1_Change once a row is selected.
    PushButton1->setEnabled(false);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PushButton2);
    buttons->addWidget(PushButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);

    ListBox1->viewport()->installEventFilter(this);
    fitColumns();

    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &QTSoundPick::ListBox1_Change);
    connect(PushButton1, &QPushButton::clicked, this, &QTSoundPick::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &QTSoundPick::PushButton2_Action);
}

void QTSoundPick::addRow(const QString& first, const QString& second)
{
    new QTreeWidgetItem(ListBox1, QStringList{first, second});
    fitColumns();
}

bool QTSoundPick::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own size, which its layout sets after the dialog's.
    if (watched == ListBox1->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QDialog::eventFilter(watched, event);
}

void QTSoundPick::fitColumns()
{
    // The compressor column never cuts its texts.
    const QFontMetrics metrics(ListBox1->font());
    int widest = 0;
    for (int row = 0; row < ListBox1->topLevelItemCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(ListBox1->topLevelItem(row)->text(1)));
    const int width = ListBox1->viewport()->width();
    // At a width of 280 the second column gets 280 - 224 = 56; a text 70 wide raises it to 82 and
    // leaves 198 for the first. The outer min keeps the first column from going negative.
    const int second = std::min(width, std::max(width - width * 8 / 10, widest + cellMargins));
    ListBox1->setColumnWidth(0, width - second);
    ListBox1->setColumnWidth(1, second);
}

int QTSoundPick::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->indexOfTopLevelItem(selected.first());
}

void QTSoundPick::showModal()
{
    // An empty runner tests false, which leads to the real loop below.
    if (const ModalRunner& runner = installedRunner()) {
        runner(*this);
        return;
    }
    CursorServices::ModalScope waitCursorOff;
    exec();
}

void QTSoundPick::setModalRunner(ModalRunner runner)
{
    installedRunner() = std::move(runner);
}

void QTSoundPick::reject()
{
    // QDialog brings Escape and the close box here, so they drop the selection just as Cancel
    // does.
    PushButton2_Action();
}

void QTSoundPick::ListBox1_Change()
{
    PushButton1->setEnabled(ListIndex() >= 0);
}

void QTSoundPick::PushButton1_Action()
{
    // Hiding ends the loop in exec(); the selection stays for ListIndex.
    hide();
}

void QTSoundPick::PushButton2_Action()
{
    ListBox1->clearSelection();
    hide();
}
