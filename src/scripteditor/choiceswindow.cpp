/*
 * Builds a list that floats over a script field and either hands its selected word back to that
 * field or goes away. A selection made through highlight raises a flag so that it takes no word,
 * while other selection changes run Doit, which replaces the prefix, refocuses the field and
 * closes the list. A timer compares the editor's geometry and the scroll position with the values
 * in the public members, so these must be set before the list is shown.
 */
#include "scripteditor/choiceswindow.h"

#include "framework/core/framework.h"
#include "framework/windows/windowregistry.h"
#include "scripteditor/scriptarea.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

ChoicesWindow::ChoicesWindow(ScriptArea* field)
    : Window(FrameKind::FloatingPalette, field ? field->window() : nullptr), myField(field)
{
    setWindowTitle(QString());
    // A pop-up: no frame, never the focus, and placed where the field puts
    // it, without a window manager's say.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                   | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(64, 64);
    resize(120, 400);

    Listbox1 = new QListWidget(this);
    // The list fills the window whatever its size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Listbox1);
    Listbox1->setFocusPolicy(Qt::NoFocus);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setUniformItemSizes(true);
    // The words as the script shows them.
    if (field)
        Listbox1->setFont(field->font());
    Listbox1->setFrameShape(QFrame::Box);
    // The highlighted row stays white on the dark highlight colour although
    // the list's window never becomes active.
    QPalette colours = Listbox1->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    Listbox1->setPalette(colours);
    connect(Listbox1, &QListWidget::itemSelectionChanged, this, [this] { Framework::guard([this] { Listbox1_Change(); }); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Framework::guard([this] { Timer1_Action(); }); });
    Timer1->start();
}

void ChoicesWindow::AddRow(const QString& word)
{
    // Giving the list as parent appends the row and makes the list its owner.
    auto* row = new QListWidgetItem(word, Listbox1);
    row->setSizeHint(QSize(1, rowHeight()));
}

int ChoicesWindow::rowHeight() const
{
    // A font line of 17 pixels gives max(14, 19) = 19; one of 12 or less stays at 14.
    return std::max(RowHeight, QFontMetrics(Listbox1->font()).height() + 2);
}

int ChoicesWindow::RowCount() const
{
    return Listbox1->count();
}

int ChoicesWindow::ListIndex() const
{
    // A row can be current without being selected, and then it does not count as highlighted.
    const QListWidgetItem* row = Listbox1->currentItem();
    return row && row->isSelected() ? Listbox1->row(row) : -1;
}

void ChoicesWindow::highlight(int row)
{
    // The selection signal arrives inside setCurrentRow, so the flag has to be up before the call.
    ignoreChange = true;
    Listbox1->setCurrentRow(row);
    // Selecting the row already highlighted raises no change.
    ignoreChange = false;
}

void ChoicesWindow::Listbox1_Change()
{
    const bool take = !ignoreChange;
    ignoreChange = false;
    if (take)
        Doit();
}

void ChoicesWindow::Doit()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    const QString word = Listbox1->item(row)->text();
    const QPointer<ScriptArea> field = myField;
    if (field) {
        field->ReplacePrefix(word);
        field->setFocus();
        field->DestroyMyCW();
    }
    close();
}

void ChoicesWindow::Timer1_Action()
{
    // A hidden list is left alone, so the field can fill and place it before the checks begin.
    if (!isVisible())
        return;
    bool stays = myEditor && myField;
    if (stays) {
        const QRect frame = myEditor->geometry();
        stays = frame.width() == windw && frame.height() == windh && frame.top() == windt && frame.left() == windl;
    }
    if (stays)
        stays = myField->ScrollPosition() == scrollpos;
    if (stays) {
        // The first document window from the front decides.
        for (Window* window : WindowRegistry::windows()) {
            if (window == myEditor)
                break;
            if (window->frameKind() == FrameKind::Document && window->isVisible()) {
                stays = false;
                break;
            }
        }
    }
    if (!stays)
        close();
}

ChoicesWindow::Size ChoicesWindow::fit(int rows, int top, int bottom, int rowHeight)
{
    const int wanted = rows * rowHeight;
    const int room = bottom - top;
    if (room >= wanted)
        return {wanted, 0};
    // With rows of 14 pixels, ten rows want 140. In 100 pixels of room, 100 / 14 = 7 whole rows
    // fit, which gives {98, 16}; a negative room counts as 0 and gives height 0.
    return {std::max(room, 0) / rowHeight * rowHeight, 16};
}

void ChoicesWindow::Close()
{
    // Clears the field's pointer only while it still names this window, so a newer list stays
    // known to the field.
    if (myField && myField->myCW == this)
        myField->myCW = nullptr;
}
