/*
 * Asks the user to pick one row from a two-column list. The caller adds rows, runs showModal and
 * then reads ListIndex, where -1 means that nothing was chosen. The selection itself carries the
 * answer: Import hides the dialog and keeps it, while Cancel clears it first. The dialog's result
 * code plays no part.
 */
#include "media/qtsoundpick.h"

#include "framework/cursorservices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// One runner shared by all dialogs of this class, created empty on first use.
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
    // With the scroll bar always there, the viewport's width does not depend on the number of
    // rows.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->header()->setStretchLastSection(false);
    // Fixed sections that do not stretch keep the widths resizeEvent gives them.
    ListBox1->header()->setSectionResizeMode(QHeaderView::Fixed);

    PushButton1 = new QPushButton(QStringLiteral("Import"), this);
    PushButton1->setDefault(true);
    // Nothing is selected yet; ListBox1_Change enables the button with the first selection.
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

    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &QTSoundPick::ListBox1_Change);
    connect(PushButton1, &QPushButton::clicked, this, &QTSoundPick::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &QTSoundPick::PushButton2_Action);
}

void QTSoundPick::addRow(const QString& first, const QString& second)
{
    // The item adds itself to the end of the list, which owns it, so call order is the order
    // ListIndex counts in.
    new QTreeWidgetItem(ListBox1, QStringList{first, second});
}

void QTSoundPick::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The columns share the list's width 80% to 20%.
    const int width = ListBox1->viewport()->width();
    ListBox1->setColumnWidth(0, width * 8 / 10);
    // The second column takes the remainder, so rounding leaves no gap: 257 splits into 205 and
    // 52.
    ListBox1->setColumnWidth(1, width - width * 8 / 10);
}

int QTSoundPick::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->indexOfTopLevelItem(selected.first());
}

void QTSoundPick::showModal()
{
    // An installed runner takes the place of exec and gets the dialog to act on. Installing an
    // empty one brings exec back.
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
    // Escape and the window's close button arrive here, and must clear the selection as Cancel
    // does, or a dismissed dialog would still report a track.
    PushButton2_Action();
}

void QTSoundPick::ListBox1_Change()
{
    PushButton1->setEnabled(ListIndex() >= 0);
}

void QTSoundPick::PushButton1_Action()
{
    hide();
}

void QTSoundPick::PushButton2_Action()
{
    // This also raises itemSelectionChanged, which disables Import again.
    ListBox1->clearSelection();
    hide();
}
