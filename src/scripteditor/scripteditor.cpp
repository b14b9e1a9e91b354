/*
 * Fills and runs the window for one card's scripts: a row list on the left, the text field on the
 * right. The row number and row text together identify a script, so the list's order (buttons,
 * click areas, events) is a contract that the lookup methods and the follow methods share.
 * Choosing a row loads its script into the field, and an edit in the field is written back to the
 * script that the chosen row leads to. The card is found by number on each use. ScriptWindow must
 * set that number before the list is filled.
 */
#include "scripteditor/scripteditor.h"

#include "framework/graphics/editorartwork.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/platform.h"
#include "framework/windows/windowmodule.h"
#include "model/project/projectdocument.h"
#include "script/text/eventvocabulary.h"
#include "script/text/scriptformatter.h"
#include "script/text/scriptlocation.h"
#include "script/text/scriptnormaliser.h"
#include "scripteditor/cardscriptwindows.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditorsettings.h"
#include "scripteditor/toolbaricons.h"
#include "framework/windows/windowregistry.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Marks a row as one that holds a script. Headings and blank separators lack it, and
// ListBox1_Change and selectedScript tell them apart by this test alone.
const QString indent = QStringLiteral("   ");
const QString noScript = QStringLiteral("Select a script to edit.");
constexpr int designedWidth = 640;
// Height of the content below the toolbar; the constructor adds the toolbar's own height.
constexpr int designedHeight = 380;
// Must equal the number of labels below: eventRow counts back from the end of the list by it, and
// too few labels would leave null entries that SetupListbox lists as blank rows.
constexpr int eventRows = 17;

// The event rows' labels, Mouse Drag fifth.
const char* const eventLabels[eventRows] = {
    "Open Card", "Close Card", "Key Down", "Mouse Move", "Mouse Drag", "Mouse Enter",
    "Mouse Exit", "Mouse Down", "Mouse Up", "Moved", "Activate", "Deactivate",
    "Socket Connected", "Socket Received", "Socket Error", "Input", "Paint",
};

constexpr int rowHeight = 16;

QListWidgetItem* addRow(QListWidget* list, const QString& text)
{
    // Giving the list as parent appends the row and makes the list its owner.
    auto* row = new QListWidgetItem(text, list);
    row->setSizeHint(QSize(1, rowHeight));
    return row;
}

QListWidgetItem* insertRow(QListWidget* list, int row, const QString& text)
{
    // Made without a parent, since a parent would append it at the end; insertItem places it and
    // hands it to the list.
    auto* made = new QListWidgetItem(text);
    made->setSizeHint(QSize(1, rowHeight));
    list->insertItem(row, made);
    return made;
}

// Needs n from 1 to NumButtons. An empty button slot reads as an empty caption.
QString caption(const QVCard& card, int32_t n)
{
    return card.Buttons[n] ? card.Buttons[n]->Caption : QString();
}

// A caption that is empty or all blanks falls back to the number, so button 3 shows as "Button #3"
// behind the indent.
QString buttonLabel(const QString& caption, int32_t n)
{
    const QString trimmed = caption.trimmed();
    return indent + (trimmed.isEmpty() ? QStringLiteral("Button #%1").arg(n) : trimmed);
}

QListWidgetItem* heading(QListWidget* list, const QString& text)
{
    QListWidgetItem* row = addRow(list, text);
    QFont bold = row->font();
    bold.setBold(true);
    row->setFont(bold);
    return row;
}
}

ScriptEditor::ScriptEditor(ProjectDocument& document, ScriptEditorSettings& settings,
                           std::function<void()> showReference)
    : Window(FrameKind::Document), document_(document), settings_(settings), showReference_(std::move(showReference))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (MenuBar* bar = MenuBar::application())
        bar->installOn(this);
    Toolbar = new QToolBar(this);
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar->setMovable(false);
    layout->addWidget(Toolbar);
    content_ = new QWidget(this);
    content_->setMinimumSize(64, 64);
    layout->addWidget(content_, 1);
    // The controls inside content_ have no layout of their own; eventFilter places them again on
    // each resize.
    content_->installEventFilter(this);

    ToolbarItem1 = Toolbar->addAction(ToolbarIcons::masked(EditorArtwork::IndentIcon(), EditorArtwork::IndentMask()),
                                      QStringLiteral("Format Script"));
    // Off until ListBox1_Change loads a script row, as the field is read-only until then.
    ToolbarItem1->setEnabled(false);
    ToolbarItem2 = Toolbar->addAction(ToolbarIcons::scriptingHelp(), QStringLiteral("Scripting Help"));

    QFont small = FontMapper::font(QStringLiteral("SmallSystem"), 0);
    small.setPixelSize(11);
    ListBox1 = new QListWidget(content_);
    ListBox1->setFont(small);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ScriptField = new ScriptArea(content_);
    ScriptField->setObjectName(QStringLiteral("ScriptField"));
    ScriptField->setDocument(&document_);
    ScriptField->setReadOnly(true);
    ScriptField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScriptField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette plain = ScriptField->palette();
    plain.setColor(QPalette::Base, Qt::white);
    plain.setColor(QPalette::Text, Qt::black);
    ScriptField->setPalette(plain);

    lines = new QLabel(noScript, content_);
    lines->setFont(small);
    lines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    setTabOrder(ListBox1, ScriptField);
    setMinimumSize(64, 64);
    resize(designedWidth, designedHeight + Toolbar->sizeHint().height());
    layoutControls();
    ScriptField_Open();

    // Connected after the set-up above, so that filling the controls runs none of these handlers.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { Framework::guard([this] { ListBox1_Change(); }); });
    connect(ScriptField, &SelectAllArea::SelChange, this, [this] { Framework::guard([this] { ScriptField_SelChange(); }); });
    connect(ScriptField, &SelectAllArea::TextChange, this, [this] { Framework::guard([this] { ScriptField_TextChange(); }); });
    connect(ToolbarItem1, &QAction::triggered, this, [this] { Framework::guard([this] { ToolbarItem1_Action(); }); });
    connect(ToolbarItem2, &QAction::triggered, this, [this] { Framework::guard([this] { ToolbarItem2_Action(); }); });
    // Ignores the font and size that the signal carries and reads settings_ instead, so the
    // settings must hold the new values before Changed is sent.
    connect(settings_.style.get(), &ScriptStyle::Changed, this, [this] { ScriptField_Open(); });
    // The document announces changes of whichever card changed; only this window's card matters
    // here.
    connect(&document_, &ProjectDocument::buttonsChanged, this, [this](int32_t card) {
        if (card == myCardNum)
            followButtons();
    });
    connect(&document_, &ProjectDocument::clickAreasChanged, this, [this](int32_t card) {
        if (card == myCardNum)
            followClickAreas();
    });

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] {
        close();
        return true;
    });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

// An open window keeps the showReference it was made with; the one passed in is used only for a
// new window. The card number is checked before anything is made, so a failed call leaves no
// window behind.
ScriptEditor* ScriptEditor::ScriptWindow(CardScriptWindows& windows, ProjectDocument& document,
                                         ScriptEditorSettings& settings, int32_t n, std::function<void()> showReference)
{
    ScriptEditor* editor = windows.get(n);
    if (!editor) {
        const ProjectPtr project = document.project();
        if (!project || n < 1 || n > project->Cards.count())
            return nullptr;
        editor = new ScriptEditor(document, settings, std::move(showReference));
        const Hold busy(editor);
        // Comes before SetupListbox, which finds the card through this number; with 0 it would
        // list the events alone.
        editor->myCardNum = n;
        windows.keep(n, *editor);
        editor->SetupListbox();
        editor->setWindowTitle(QStringLiteral("Card #%1 Scripting").arg(n));
        editor->Open();
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
    WindowRegistry::bringToFront(editor);
    return editor;
}

ScriptEditor* ScriptEditor::ShowBadScript(CardScriptWindows& windows, ProjectDocument& document,
                                          ScriptEditorSettings& settings, const ScriptLocation& location, int32_t line,
                                          const QString& message, std::function<void()> showReference)
{
    // The location is checked in full before ScriptWindow is called, so one that the project lacks
    // opens no window. Cards, buttons and click areas count from 1, events from 0.
    const QVCardPtr card = [&]() -> QVCardPtr {
        const ProjectPtr project = document.project();
        if (!project || location.card() < 1 || location.card() > project->Cards.count())
            return nullptr;
        return project->Cards[location.card()];
    }();
    if (!card)
        return nullptr;
    switch (location.kind()) {
    case ScriptLocation::Kind::CardEvent:
        if (location.event() < 0 || location.event() >= QVCard::EventCount)
            return nullptr;
        break;
    case ScriptLocation::Kind::CardButton:
        if (location.object() < 1 || location.object() > card->NumButtons)
            return nullptr;
        break;
    case ScriptLocation::Kind::CardClickArea:
        if (location.object() < 1 || location.object() > card->ClickAreaCount())
            return nullptr;
        break;
    default:
        return nullptr;
    }
    ScriptEditor* editor = ScriptWindow(windows, document, settings, location.card(), std::move(showReference));
    if (!editor)
        return nullptr;
    int row = -1;
    if (location.kind() == ScriptLocation::Kind::CardEvent)
        row = editor->eventRow(location.event());
    else if (location.kind() == ScriptLocation::Kind::CardButton)
        row = editor->buttonRow(location.object());
    else
        row = editor->clickAreaRow(location.object());
    // The window is open by now, so it is still returned, with its selection as it was.
    if (row < 0)
        return editor;
    // Choosing the row runs ListBox1_Change before this call returns, so the field already holds
    // the right script when ShowError looks for the line.
    editor->setListIndex(row);
    editor->ScriptField->setFocus();
    if (line >= 1)
        editor->ScriptField->ShowError(line, message);
    return editor;
}

void ScriptEditor::Open()
{
    WindowModule::Center(this);
}

QVCardPtr ScriptEditor::myCard() const
{
    const ProjectPtr project = document_.project();
    if (!project || myCardNum < 1 || myCardNum > project->Cards.count())
        return nullptr;
    return project->Cards[myCardNum];
}

// Row 0 is the "Buttons" heading, so button n lands on row n. With 2 buttons and 1 click area the
// rows are: 0 heading, 1 and 2 buttons, 3 blank, 4 heading, 5 click area, 6 blank, 7 heading, 8 to
// 24 events.
void ScriptEditor::SetupListbox()
{
    const QVCardPtr card = myCard();
    heading(ListBox1, QStringLiteral("Buttons"));
    const int32_t buttons = card ? card->NumButtons : 0;
    for (int32_t i = 1; i <= buttons; ++i) {
        listedCaptions_ << caption(*card, i);
        addRow(ListBox1, buttonLabel(listedCaptions_.last(), i));
        Framework::yield();
    }
    addRow(ListBox1, QString());
    heading(ListBox1, QStringLiteral("Click-Areas"));
    const int32_t clickAreas = card ? card->ClickAreaCount() : 0;
    for (int32_t i = 1; i <= clickAreas; ++i) {
        addRow(ListBox1, indent + QStringLiteral("Click-Area #%1").arg(i));
        Framework::yield();
    }
    addRow(ListBox1, QString());
    heading(ListBox1, QStringLiteral("Events"));
    for (const char* label : eventLabels)
        addRow(ListBox1, indent + QString::fromLatin1(label));
}

void ScriptEditor::followButtons()
{
    const QVCardPtr card = myCard();
    if (!card)
        return;
    const int32_t buttons = card->NumButtons;
    while (listedCaptions_.size() > buttons) {
        // The number of listed buttons is also the row of the last one, because the heading takes
        // row 0: going from 3 buttons to 2 removes row 3. takeItem gives up ownership, hence the
        // delete.
        delete ListBox1->takeItem(int(listedCaptions_.size()));
        listedCaptions_.removeLast();
    }
    for (int32_t n = 1; n <= listedCaptions_.size(); ++n) {
        // Compared with the recorded caption, not the row's text, because a row added below shows
        // its number even when its button has a caption.
        if (const QString now = caption(*card, n); now != listedCaptions_[n - 1]) {
            listedCaptions_[n - 1] = now;
            ListBox1->item(n)->setText(buttonLabel(now, n));
        }
    }
    for (int32_t n = int32_t(listedCaptions_.size()) + 1; n <= buttons; ++n) {
        // Inserting at row n puts the button after the earlier ones and pushes the separator and
        // all later sections down by one.
        insertRow(ListBox1, n, indent + QStringLiteral("Button #%1").arg(n));
        listedCaptions_ << caption(*card, n);
    }
}

void ScriptEditor::followClickAreas()
{
    const QVCardPtr card = myCard();
    if (!card)
        return;
    const QString prefix = indent + QStringLiteral("Click-Area #");
    // Starts at the heading when the card has no click areas, so the first one goes directly under
    // it. The heading has no indent and must be matched separately from the prefix.
    int last = -1;
    int32_t listed = 0;
    for (int row = 0; row < ListBox1->count(); ++row) {
        const QString text = ListBox1->item(row)->text();
        if (text == QStringLiteral("Click-Areas") || text.startsWith(prefix))
            last = row;
        if (text.startsWith(prefix))
            ++listed;
    }
    if (card->ClickAreaCount() < listed) {
        close();
        return;
    }
    for (int32_t n = listed + 1; last >= 0 && n <= card->ClickAreaCount(); ++n)
        insertRow(ListBox1, ++last, prefix + QString::number(n));
}

// Choosing the row that is already chosen changes no selection, so the script is not loaded again.
void ScriptEditor::setListIndex(int row)
{
    ListBox1->setCurrentRow(row);
}

int ScriptEditor::ListIndex() const
{
    const QListWidgetItem* row = ListBox1->currentItem();
    // A list widget can have a current row that is not selected; that counts as no choice, -1.
    return row && row->isSelected() ? ListBox1->row(row) : -1;
}

int ScriptEditor::buttonRow(int32_t n) const
{
    const QVCardPtr card = myCard();
    return card && n >= 1 && n <= card->NumButtons && n < ListBox1->count() ? n : -1;
}

int ScriptEditor::clickAreaRow(int32_t n) const
{
    const QString text = indent + QStringLiteral("Click-Area #%1").arg(n);
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->text() == text)
            return row;
    }
    return -1;
}

// Goes from event number to name to list position, then counts from the end, which holds however
// many buttons and click areas come before. In a list of 25 rows the events start at 25 - 17 = 8,
// so position 4 is row 12.
int ScriptEditor::eventRow(int32_t event) const
{
    const int32_t position = EventVocabulary::EventNameToListboxPos(EventVocabulary::EventNumToName(event, false));
    if (position < 0)
        return -1;
    // The event rows are the list's last.
    const int row = ListBox1->count() - eventRows + position;
    return row >= 0 ? row : -1;
}

// The result points into the card itself, so writing through it changes the project's script
// directly.
QByteArray* ScriptEditor::selectedScript() const
{
    const int index = ListIndex();
    if (index < 0)
        return nullptr;
    const QString text = ListBox1->item(index)->text();
    if (!text.startsWith(indent))
        return nullptr;
    const QVCardPtr card = myCard();
    if (!card)
        return nullptr;
    // Buttons are settled by row number before the text is looked at, since a caption can be
    // anything: a button called "Click me" would otherwise pass for a click area below.
    if (index >= 1 && index <= card->NumButtons)
        return card->Buttons[index] ? &card->Buttons[index]->Script : nullptr;
    const QString label = text.mid(indent.size());
    if (label.startsWith(QStringLiteral("cli"), Qt::CaseInsensitive)) {
        bool ok = false;
        // Takes what follows the first "#": "Click-Area #12" gives 12.
        const int32_t n = text.section(QLatin1Char('#'), 1).toInt(&ok);
        if (!ok || n < 1 || n > card->ClickAreaCount() || !card->ClickAreas[n])
            return nullptr;
        return &card->ClickAreas[n]->Script;
    }
    const int32_t event = EventVocabulary::EventNameToNum(label.toUtf8(), false);
    if (event < 0 || event >= QVCard::EventCount)
        return nullptr;
    return &card->Scripts[size_t(event)];
}

void ScriptEditor::ListBox1_Change()
{
    // The list already stands on the new row, so a TextChange sent while the field is being loaded
    // would be stored in the wrong place. ScriptField_TextChange does nothing while this is set.
    IgnoreScptChg = true;
    const int index = ListIndex();
    const bool scriptRow = index >= 0 && ListBox1->item(index)->text().startsWith(indent);
    const QByteArray* script = scriptRow ? selectedScript() : nullptr;
    if (!scriptRow) {
        ScriptField->setText(QString());
        ScriptField->setReadOnly(true);
        ToolbarItem1->setEnabled(false);
        lines->setText(noScript);
        return;
    }
    ScriptField->setReadOnly(false);
    ToolbarItem1->setEnabled(true);
    ScriptField->setText(script ? QString::fromUtf8(*script) : QString());
    // The caret may stand where it stood in the last script: no selection change tells it.
    lines->setText(ScriptField->SelectedLines());
    IgnoreScptChg = false;
}

void ScriptEditor::ScriptField_SelChange()
{
    lines->setText(ScriptField->SelectedLines());
}

void ScriptEditor::ScriptField_TextChange()
{
    if (IgnoreScptChg)
        return;
    QByteArray* script = selectedScript();
    if (!script)
        return;
    // Scripts are kept as UTF-8, so the comparison is made on the encoded bytes.
    const QByteArray text = ScriptField->Text().toUtf8();
    // Only a real change marks the project changed.
    if (text == *script)
        return;
    *script = text;
    document_.setChanged(true);
}

// All three chord keys must be down to normalise; Option and Command alone still format. With
// Shift added to the full chord the text stays as it is. IgnoreScptChg is not set here, so a
// TextChange from setText stores the result in the card.
void ScriptEditor::ToolbarItem1_Action()
{
    // Kept because setText replaces the whole text; put back at the end so that the author stays
    // at the same place.
    const int scroll = ScriptField->ScrollPosition();
    const Qt::KeyboardModifiers keys = Platform::keyboardModifiers();
    const Qt::KeyboardModifiers chord = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    const QByteArray text = ScriptField->Text().toUtf8();
    if ((keys & chord) != chord)
        ScriptField->setText(QString::fromUtf8(ScriptFormatter::FormatScript(text)));
    else if (!(keys & Qt::ShiftModifier))
        ScriptField->setText(QString::fromUtf8(ScriptNormaliser::OptimizeScript(text, false)));
    ScriptField->setScrollPosition(scroll);
}

void ScriptEditor::ToolbarItem2_Action()
{
    // Calling an empty std::function would throw, so without a callback the item does nothing.
    if (showReference_)
        showReference_();
}

void ScriptEditor::ScriptField_Open()
{
    ScriptField->setFont(FontMapper::font(settings_.Scriptfont, settings_.Scriptsize));
}

void ScriptEditor::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}

bool ScriptEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        layoutControls();
    // The resize is only observed; passing it on lets content_ handle it as usual.
    return Window::eventFilter(watched, event);
}

// The list ends at 154, and the field starts 12 further on and stops 14 short of the right edge.
// At 640 by 380 the field is 460 by 325, ending at 339, with the line label at 350. The lower
// bound of 16 matters near the minimum size: a width of 64 would give the field 64 - 180 = -116.
void ScriptEditor::layoutControls()
{
    const int w = content_->width();
    const int h = content_->height();
    ListBox1->setGeometry(14, 14, 140, std::max(h - 28, 16));
    ScriptField->setGeometry(166, 14, std::max(w - 180, 16), std::max(h - 55, 16));
    lines->setGeometry(166, h - 30, std::max(w - 186, 16), 13);
}
