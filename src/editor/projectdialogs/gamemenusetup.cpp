/*
 * Runs the Game Menu Setup dialog on a working copy of the project's menu items. Open fills the
 * name field and the list from the project; the OK handler, PushButton2_Action, ends any open
 * edit, checks the names, rebuilds the project's items from the rows, marks the document altered
 * and announces the new menu. Cancel, PushButton1_Action, leaves the items alone and reports an
 * empty menu name through a callback. The numbers in the first column are for display only and are
 * rewritten from the row positions.
 */
#include "editor/projectdialogs/gamemenusetup.h"

#include "editor/document/carddocument.h"

#include "editor/projectdialogs/gamemenulist.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/controls/selectallfield.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A null picture gives a button without an icon.
QToolButton* iconButton(QWidget* parent, const QRect& frame, const PicturePtr& icon)
{
    auto* control = new QToolButton(parent);
    control->setGeometry(frame);
    if (icon)
        control->setIcon(QIcon(QPixmap::fromImage(icon->composited())));
    return control;
}

QLabel* label(QWidget* parent, const QRect& frame, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(frame);
    control->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return control;
}
}

GameMenuSetup::GameMenuSetup(CardDocument& document, std::function<void()> cancelledUnnamed)
    : Window(FrameKind::MovableModal)
    , document_(&document)
    , cancelledUnnamed_(std::move(cancelledUnnamed))
{
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back only
    // the title, so there is no close box to bypass OK and Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Game Menu Setup"));
    auto* content = new QWidget(this);
    content->setFixedSize(320, 296);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the fixed 320 by 296 content, so it can't be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    PlainText[0] = label(content, QRect(10, 16, 110, 20), QStringLiteral("Display Name:"));
    EditField1 = new SelectAllField(content);
    EditField1->setGeometry(128, 14, 178, 22);
    EditField1->setMaxLength(16);
    PlainText[1] = label(content, QRect(10, 50, 110, 20), QStringLiteral("Menu Items:"));
    PlainText[2] = label(content, QRect(10, 72, 110, 40), QStringLiteral("Enter a dash to denote a separator"));
    PlainText[2]->setWordWrap(true);
    QFont small = PlainText[2]->font();
    // Scaled from the default font, not set outright, so it follows the platform: 12 points become
    // 10.2. The list uses the same font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    PlainText[2]->setFont(small);
    ListBox1 = new GameMenuList(content);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(128, 50, 178, 150);
    ListBox1->setFont(small);
    BevelButton1 = iconButton(content, QRect(128, 204, 22, 21), EditorArtwork::addiconsm());
    BevelButton2 = iconButton(content, QRect(150, 204, 22, 21), EditorArtwork::removeiconsm());
    BevelButton4 = new QPushButton(QStringLiteral("Script"), content);
    BevelButton4->setGeometry(246, 204, 60, 21);
    QFont eleven = BevelButton4->font();
    eleven.setPointSize(11);
    BevelButton4->setFont(eleven);
    BevelButton4->setAutoDefault(false);
    Separator1 = new QFrame(content);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(10, 240, 300, 4);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), content);
    PushButton1->setGeometry(150, 260, 75, 20);
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("OK"), content);
    PushButton2->setGeometry(235, 260, 75, 20);
    PushButton2->setDefault(true);
    // OK starts disabled to match the empty name field. Setting an empty name in Open emits no
    // textChanged, so this state then stands; a stored name reaches EditField1_TextChange and
    // enables OK.
    PushButton2->setEnabled(false);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    connect(ListBox1, &QTableWidget::itemSelectionChanged, this, [this] { ListBox1_Change(); });
    connect(BevelButton1, &QToolButton::clicked, this, [this] { Framework::guard([this] { BevelButton1_Action(); }); });
    connect(BevelButton2, &QToolButton::clicked, this, [this] { Framework::guard([this] { BevelButton2_Action(); }); });
    connect(BevelButton4, &QPushButton::clicked, this, [this] { Framework::guard([this] { BevelButton4_Action(); }); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
}

void GameMenuSetup::Open()
{
    const CardDocument* document = document_;
    if (!document)
        return;
    EditField1->setText(document->project()->Settings.GameMenuName);
    ListBox1_Open();
}

GameMenuSetup::~GameMenuSetup()
{
    // The list's selection changes while the base class deletes it, after this
    // window's own members are gone.
    ListBox1->disconnect(this);
}

void GameMenuSetup::Show(WindowSlot<GameMenuSetup>& slot, CardDocument& document,
                         std::function<void()> cancelledUnnamed)
{
    GameMenuSetup* dialog = slot.open(document, std::move(cancelledUnnamed));
    dialog->show();
    // show alone doesn't bring a dialog that is already visible to the front; these two calls do.
    dialog->raise();
    dialog->activateWindow();
}

void GameMenuSetup::keyPressEvent(QKeyEvent* event)
{
    // A disabled default button ignores the key.
    if (!DialogKeys::press(event, PushButton2, PushButton1))
        Window::keyPressEvent(event);
}

void GameMenuSetup::EditField1_TextChange()
{
    PushButton2->setEnabled(!EditField1->text().isEmpty());
}

// Copies the project's items into new rows, scripts included, so that a script survives being
// reordered and is written back by OK although it can't be edited here.
void GameMenuSetup::ListBox1_Open()
{
    const CardDocument* document = document_;
    if (!document)
        return;
    for (const QVGameMenuItemPtr& item : document->project()->GameMenuItems) {
        // The count before appending is the index of the new row; the label adds one, so row 0
        // reads "1.".
        const int row = ListBox1->rowCount();
        ListBox1->appendRow();
        ListBox1->setCellText(row, NumberColumn, QStringLiteral("%1.").arg(row + 1));
        ListBox1->setCellText(row, NameColumn, item->Text);
        ListBox1->setCellText(row, KeyColumn, item->CommandKey);
        ListBox1->setScript(row, item->script);
        Framework::yield();
    }
    // Selection and current cell are separate in Qt, and clearing one leaves the other, so both
    // are reset.
    ListBox1->clearSelection();
    ListBox1->setCurrentItem(nullptr);
}

// Remove and Script need a row to work on. The numbers are renewed here because this is the signal
// that follows a dragged row: moveRow ends by selecting it.
void GameMenuSetup::ListBox1_Change()
{
    const bool selected = !ListBox1->selectedItems().isEmpty();
    BevelButton2->setEnabled(selected);
    BevelButton4->setEnabled(selected);
    NumberRows();
}

// Changes cell text only, never the selection, so calling it from ListBox1_Change doesn't set off
// that handler again.
void GameMenuSetup::NumberRows()
{
    for (int row = 0; row < ListBox1->rowCount(); ++row) {
        ListBox1->setCellText(row, NumberColumn, QStringLiteral("%1.").arg(row + 1));
        Framework::yield();
    }
}

void GameMenuSetup::BevelButton1_Action()
{
    CursorServices::ModalScope noWaitCursor;
    // Tested before appending, so this button can't take the list past MostItems.
    if (ListBox1->rowCount() >= MostItems) {
        DialogTools::Fatal(QStringLiteral("You may only have up to 255 game menu items."));
        return;
    }
    ListBox1->appendRow();
    NumberRows();
    // Selecting the new row comes last and enables Remove and Script for it through
    // ListBox1_Change. Its name is still blank, which namesPass refuses until it is filled in.
    ListBox1->selectRow(ListBox1->rowCount() - 1);
}

void GameMenuSetup::BevelButton2_Action()
{
    // With no row selected there is nothing to remove.
    const QList<QTableWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    // Whole rows are selected, one at a time, so the first selected cell gives the row. Its script
    // goes with it.
    ListBox1->removeRow(selected.first()->row());
    // Called outright because the selection signal from a removal can arrive while the old row is
    // still counted. Removing the first of three rows turns 2. and 3. into 1. and 2.
    NumberRows();
}

void GameMenuSetup::BevelButton4_Action()
{
    DialogTools::NoteVerbose(QStringLiteral("Menu scripts can be edited in the Global Scripting window."),
                             QStringLiteral("Choose \"Global Scripting\" from the Edit menu."));
}

// Goes through the rows from the top and stops at the first bad one, so the author sees one
// message at a time. Blank is tested first, then length, then duplicates.
bool GameMenuSetup::namesPass()
{
    // Names are compared without regard to case, as every name of a project is.
    QSet<QString> names;
    for (int row = 0; row < ListBox1->rowCount(); ++row) {
        const QString name = ListBox1->cellText(row, NameColumn);
        const int n = row + 1;
        if (name.isEmpty()) {
            DialogTools::FatalVerbose(QStringLiteral("Menu item #%1 has a blank name.").arg(n),
                                      QStringLiteral("Menu names must be filled in. Please try again."));
            return false;
        }
        // Counts whole characters, not UTF-16 units: an emoji that takes two units in a QString
        // counts as one.
        if (name.toUcs4().size() > LongestName) {
            DialogTools::FatalVerbose(QStringLiteral("Menu item #%1's name is too long.").arg(n),
                                      QStringLiteral("Shorten the name to 63 characters or less and try again."));
            return false;
        }
        const QString key = name.toCaseFolded();
        // The later row of a pair is the one reported: with Save, Load and SAVE, the message names
        // item #3.
        if (names.contains(key)) {
            DialogTools::FatalVerbose(QStringLiteral("Menu item #%1 has a duplicate name.").arg(n),
                                      QStringLiteral("Each menu name must be unique."));
            return false;
        }
        names.insert(key);
    }
    return true;
}

void GameMenuSetup::PushButton2_Action()
{
    CursorServices::ModalScope noWaitCursor;
    CardDocument* document = document_;
    if (!document || EditField1->text().isEmpty())
        return;
    // An edit still open in the list counts.
    ListBox1->commitOpenEdit();
    Project& project = *document->project();
    project.Settings.GameMenuName = EditField1->text();
    // The names are checked before the items are cleared, so a refusal keeps the project's old
    // items and leaves the dialog open for correction.
    if (!namesPass())
        return;
    // The list is refilled with newly made items, so a pointer still held to an earlier item
    // doesn't see the edits.
    project.GameMenuItems.clear();
    for (int row = 0; row < ListBox1->rowCount(); ++row) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = ListBox1->cellText(row, NameColumn);
        // Keys are stored in upper case whatever was typed: s becomes S, and an empty key stays
        // empty.
        item->CommandKey = ListBox1->cellText(row, KeyColumn).toUpper();
        item->script = ListBox1->script(row);
        project.GameMenuItems.push_back(std::move(item));
        Framework::yield();
    }
    // Both calls wait until the list is complete, so whoever reacts to the announcement finds the
    // finished menu.
    document->SetAltered(true);
    document->projectDocument().announceGameMenu();
    close();
}

void GameMenuSetup::PushButton1_Action()
{
    // Looks at the field as it stands now, not at the name stored in the project. The callback may
    // be unset, and calling an empty std::function throws, hence the inner test.
    if (EditField1->text().isEmpty()) {
        if (cancelledUnnamed_)
            cancelledUnnamed_();
    }
    close();
}
