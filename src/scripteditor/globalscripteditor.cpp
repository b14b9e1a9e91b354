/*
 * Edits a project's global event, method and game menu item scripts in one window, with a list
 * that chooses among them. SetupListbox lays out the rows, scriptOfRow turns a row back into a
 * kind and an index, and RowOf goes the other way, so the three must agree on the layout.
 * ListBox1_Change loads the chosen script with IgnoreScptChg raised, and the change handlers write
 * edits straight into the project. setAltered announces them with announcing_ raised, so this
 * window does not refill its own list.
 */
#include "scripteditor/globalscripteditor.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/editorartwork.h"
#include "framework/files/filetypes.h"
#include "framework/files/folderitem.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/windows/menuitemnames.h"
#include "framework/graphics/systemiconartwork.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallarea.h"
#include "framework/controls/selectallfield.h"
#include "framework/windows/windowmodule.h"
#include "model/files/methodfile.h"
#include "model/project/projectdocument.h"
#include "model/project/projectmethods.h"
#include "script/text/completionlist.h"
#include "script/text/eventvocabulary.h"
#include "script/text/scriptformatter.h"
#include "script/text/scriptlocation.h"
#include "script/text/scriptnormaliser.h"
#include "scripteditor/methodimport.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditorsettings.h"
#include "scripteditor/toolbaricons.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// This indent marks a row as a script: isScriptRow tests for it, and several methods cut it off
// with mid(3), so its length has to stay 3.
const QString kBlanks = QStringLiteral("   ");
const QString kNoScript = QStringLiteral("Select a script to edit.");
constexpr int kContentWidth = 640;
constexpr int kContentHeight = 380;
constexpr int kNameLength = 63;

// The global events in the list's order: Mouse Drag follows Mouse Move.
const std::array<int, 21> kEventOrder{0, 1, 2, 3, 19, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};

bool isScriptRow(const QString& text)
{
    return text.startsWith(kBlanks);
}

QString methodFileFilter()
{
    const FileType* type = FileTypes::byName(QStringLiteral("QV/method"));
    return type ? type->nameFilter() : QString();
}

// Names the keys that pass the character checks of the two name fields. Backspace and Delete need
// this because their key events can carry a control character as text, which would otherwise be
// refused.
bool isEditingKey(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool isNameCharacter(QChar c)
{
    // Explicit ranges keep names to ASCII; QChar::isLetter would also accept accented letters.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

GlobalScriptEditor::GlobalScriptEditor(ProjectDocument& document, ScriptEditorSettings& settings,
                                       std::function<void()> showReference)
    : Window(FrameKind::Document), document_(document), settings_(settings), showReference_(std::move(showReference))
{
    // The window is destroyed some time after it closes, so a plain pointer to it must not be used
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Game Events & Methods"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (MenuBar* bar = MenuBar::application())
        bar->installOn(this);

    Toolbar = new QToolBar(this);
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(Toolbar);
    ToolbarItem3 = Toolbar->addAction(ToolbarIcons::masked(EditorArtwork::addicon(), EditorArtwork::addmask()),
                                      QStringLiteral("New Method"));
    ToolbarItem6 = Toolbar->addAction(ToolbarIcons::masked(EditorArtwork::removeicon(), EditorArtwork::addmask()),
                                      QStringLiteral("Delete"));
    Toolbar->addSeparator();
    ToolbarItem4 = Toolbar->addAction(ToolbarIcons::desktop(QStringLiteral("QVqv"), QStringLiteral("QRVs"),
                                                  QStringLiteral("document-open"), SystemIconArtwork::projectDocument(32)),
                                      QStringLiteral("Import"));
    ToolbarItem5 = Toolbar->addAction(ToolbarIcons::desktop(QStringLiteral("MACS"), QStringLiteral("asnd"),
                                                  QStringLiteral("document-save"), SystemIconArtwork::projectDocument(32)),
                                      QStringLiteral("Export"));
    // An empty widget that expands pushes the two actions added after it to the right end of the
    // toolbar.
    auto* space = new QWidget(Toolbar);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar->addWidget(space);
    ToolbarItem1 = Toolbar->addAction(ToolbarIcons::masked(EditorArtwork::IndentIcon(), EditorArtwork::IndentMask()),
                                      QStringLiteral("Format Script"));
    ToolbarItem2 = Toolbar->addAction(ToolbarIcons::scriptingHelp(),
                                      QStringLiteral("Scripting Help"));
    // These three actions need a selected script or method; from here on ListBox1_Change switches
    // them.
    ToolbarItem6->setEnabled(false);
    ToolbarItem5->setEnabled(false);
    ToolbarItem1->setEnabled(false);

    content_ = new QWidget(this);
    content_->setMinimumSize(450, 250);
    layout->addWidget(content_, 1);

    ListBox1 = new QListWidget(content_);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setFont(FontMapper::font(QStringLiteral("SmallSystem"), 11));
    ListBox1->setAttribute(Qt::WA_MacShowFocusRect, false);
    ListBox1->installEventFilter(this);

    ScriptField = new ScriptArea(content_);
    ScriptField->setObjectName(QStringLiteral("ScriptField"));
    ScriptField->setDocument(&document_);
    // The field accepts typing only while a script row is selected, since otherwise the text would
    // belong to no script.
    ScriptField->setReadOnly(true);
    ScriptField->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScriptField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScriptField->setFont(FontMapper::font(settings_.Scriptfont, settings_.Scriptsize));
    // Open editors follow a change of the script font at once; with this window as the receiver,
    // Qt drops the connection when the window is destroyed.
    connect(settings_.style.get(), &ScriptStyle::Changed, this, [this](const QString& font, qint32 size) {
        ScriptField->setFont(FontMapper::font(font, size));
    });

    const std::array<const char*, 3> captions{"Method name:", "Parameters:", "Return type:"};
    for (size_t i = 0; i < PlainText.size(); ++i) {
        PlainText[i] = new QLabel(QString::fromLatin1(captions[i]), content_);
        PlainText[i]->setObjectName(QStringLiteral("PlainText"));
        PlainText[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    MName = new SelectAllField(content_);
    MName->setObjectName(QStringLiteral("MName"));
    MName->setMaxLength(kNameLength);
    MName->installEventFilter(this);
    MParam = new SelectAllField(content_);
    MParam->setObjectName(QStringLiteral("MParam"));
    MParam->setMaxLength(kNameLength);
    MParam->installEventFilter(this);
    MReturn = new QComboBox(content_);
    MReturn->setObjectName(QStringLiteral("MReturn"));
    MReturn->addItems({QStringLiteral("None"), QStringLiteral("Number"), QStringLiteral("String")});
    // The controls for a method's name, parameters and return type start hidden. ListBox1_Change
    // enables them for a method row and handleMethod shows them.
    for (QWidget* control : std::initializer_list<QWidget*>{PlainText[0], PlainText[1], PlainText[2], MName, MParam, MReturn}) {
        control->hide();
        control->setEnabled(false);
    }

    lines = new QLabel(kNoScript, content_);
    lines->setObjectName(QStringLiteral("lines"));
    lines->setFont(FontMapper::font(QStringLiteral("SmallSystem"), 11));

    resize(kContentWidth, kContentHeight + Toolbar->sizeHint().height());
    layoutControls();

    // Wraps a member function so that each signal runs it inside Framework::guard; the signal's
    // own arguments are dropped.
    const auto guarded = [this](void (GlobalScriptEditor::*handler)()) {
        return [this, handler] { Framework::guard([this, handler] { (this->*handler)(); }); };
    };
    connect(ToolbarItem3, &QAction::triggered, this, guarded(&GlobalScriptEditor::NewMethod));
    connect(ToolbarItem6, &QAction::triggered, this, guarded(&GlobalScriptEditor::DeleteMethod));
    connect(ToolbarItem4, &QAction::triggered, this, guarded(&GlobalScriptEditor::ImportMethod));
    connect(ToolbarItem5, &QAction::triggered, this, guarded(&GlobalScriptEditor::ExportMethod));
    connect(ToolbarItem1, &QAction::triggered, this, guarded(&GlobalScriptEditor::FormatScript));
    connect(ToolbarItem2, &QAction::triggered, this, guarded(&GlobalScriptEditor::ScriptingHelp));
    // The selection, not the current row, names the script: a click moves the
    // current row before it selects, so only the selection is settled.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, guarded(&GlobalScriptEditor::ListBox1_Change));
    connect(ScriptField, &SelectAllArea::SelChange, this, guarded(&GlobalScriptEditor::ScriptField_SelChange));
    connect(ScriptField, &SelectAllArea::TextChange, this, guarded(&GlobalScriptEditor::ScriptField_TextChange));
    connect(MName, &QLineEdit::textChanged, this, guarded(&GlobalScriptEditor::MName_TextChange));
    connect(MName, &SelectAllField::LostFocus, this, guarded(&GlobalScriptEditor::MName_LostFocus));
    connect(MParam, &QLineEdit::textChanged, this, guarded(&GlobalScriptEditor::MParam_TextChange));
    connect(MReturn, &QComboBox::currentIndexChanged, this, guarded(&GlobalScriptEditor::MReturn_Change));

    // Changes made elsewhere refill the list; this window's own leave it.
    const auto refill = [this] {
        // A refill clears the list and with it the selection, so answering this window's own
        // announcement would take away the script in the middle of typing.
        if (!announcing_)
            Framework::guard([this] { SetupListbox(); });
    };
    connect(&document_, &ProjectDocument::globalScriptsChanged, this, refill);
    connect(&document_, &ProjectDocument::gameMenuChanged, this, refill);
    connect(&document_, &ProjectDocument::projectReplaced, this, refill);

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] {
        close();
        return true;
    });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

GlobalScriptEditor::~GlobalScriptEditor()
{
    // The controls go after this object: none of their last signals reaches it.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

void GlobalScriptEditor::Open()
{
    settings_.GlobalScriptsOpen = true;
    WindowModule::Center(this);
}

void GlobalScriptEditor::Close()
{
    // A closed window follows the document no longer.
    disconnect(&document_, nullptr, this, nullptr);
    settings_.GlobalScriptsOpen = false;
}

void GlobalScriptEditor::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}

ProjectPtr GlobalScriptEditor::project() const
{
    return document_.project();
}

void GlobalScriptEditor::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
}

void GlobalScriptEditor::layoutControls()
{
    const int width = content_->width();
    const int height = content_->height();
    ListBox1->setGeometry(14, 14, 140, height - 28);
    // The method controls occupy the band above 110; without them the script field moves up level
    // with the list.
    const int top = methodBandShown_ ? 110 : 14;
    // In a content area of 640 by 380 without the band, the field is 460 wide and 380 - 14 - 41 =
    // 325 high. It ends at 339, above the line label that starts at 350.
    ScriptField->setGeometry(166, top, width - 180, height - top - 41);
    PlainText[0]->setGeometry(166, 14, 90, 20);
    PlainText[1]->setGeometry(166, 46, 90, 20);
    PlainText[2]->setGeometry(166, 78, 90, 20);
    MName->setGeometry(268, 15, width - 282, 22);
    MParam->setGeometry(268, 47, width - 282, 22);
    MReturn->setGeometry(267, 78, 100, 20);
    lines->setGeometry(166, height - 30, width - 186, 13);
}

void GlobalScriptEditor::SetupListbox()
{
    const bool wasIgnoring = std::exchange(IgnoreScptChg, true);
    ListBox1->clear();
    IgnoreScptChg = wasIgnoring;
    // Called directly because clearing a list without a selection need not raise a selection
    // change; it leaves the window in its state for no script.
    ListBox1_Change();
    const auto heading = [this](const QString& text) {
        auto* row = new QListWidgetItem(text, ListBox1);
        QFont bold = row->font();
        bold.setBold(true);
        row->setFont(bold);
    };
    const Hold busy(this);
    const auto scriptRow = [this](const QString& name) {
        ListBox1->addItem(kBlanks + name);
        Framework::yield();
    };
    // This heading is row 0 and the 21 events fill rows 1 to 21. A blank row 22 follows and the
    // Methods heading stands at row 23, which is the row MethodsHeadingRow has to name.
    heading(QStringLiteral("Events"));
    for (int event : kEventOrder)
        scriptRow(QString::fromUtf8(EventVocabulary::EventNumToName(event, true)));
    ListBox1->addItem(QString());
    heading(QStringLiteral("Methods"));
    // Fetched once, so the loops below go through one and the same project although each script
    // row yields to the framework.
    const ProjectPtr shown = project();
    if (!shown)
        return;
    // An empty entry still gets a row, because scriptOfRow works out a method's number from its
    // distance to the heading.
    for (const QVMethodPtr& method : shown->Methods)
        scriptRow(QString::fromUtf8(method ? method->Name : QByteArray()));
    if (shown->Settings.HasGameMenu) {
        ListBox1->addItem(QString());
        heading(QStringLiteral("Game Menu Items"));
        for (const QVGameMenuItemPtr& item : shown->GameMenuItems)
            scriptRow(item ? item->Text : QString());
    }
}

int GlobalScriptEditor::selectedRow() const
{
    // No selection gives -1, which scriptOfRow answers with RowKind::None.
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

GlobalScriptEditor::RowScript GlobalScriptEditor::scriptOfRow(int row) const
{
    const ProjectPtr shown = project();
    // Headings and blank rows lack the indent and so name no script, just like a row out of range
    // or a missing project.
    if (!shown || row < 0 || row >= ListBox1->count() || !isScriptRow(ListBox1->item(row)->text()))
        return {};
    // Events are found by name, not by row, because the list order differs from the event numbers:
    // row 5 shows event 19, not event 4. The limit is the last row above the blank one before the
    // Methods heading.
    if (row <= MethodsHeadingRow - 2)
        return {RowKind::Event, EventVocabulary::EventNameToNum(ListBox1->item(row)->text().mid(3).toUtf8(), true)};
    const int methods = shown->Methods.count();
    // Methods count from 1, so the first row under the heading is method 1 and the difference
    // serves directly as the index.
    if (row > MethodsHeadingRow && row <= MethodsHeadingRow + methods)
        return {RowKind::Method, row - MethodsHeadingRow};
    // A blank row and the menu heading follow the last method. With the Methods heading at 23 and
    // two methods, these fill rows 24 and 25, and the first menu item stands at 23 + 2 + 3 = 28.
    // Menu items count from 0.
    const int firstItemRow = MethodsHeadingRow + methods + 3;
    if (shown->Settings.HasGameMenu && row >= firstItemRow && row - firstItemRow < int(shown->GameMenuItems.size()))
        return {RowKind::MenuItem, row - firstItemRow};
    return {};
}

QVMethodPtr GlobalScriptEditor::SelectedMethod() const
{
    const RowScript script = scriptOfRow(selectedRow());
    // project() needs no null test here, since scriptOfRow reports a method only when there is a
    // project.
    return script.kind == RowKind::Method ? project()->Methods[script.index] : nullptr;
}

QVGameMenuItemPtr GlobalScriptEditor::SelectedMenuItem() const
{
    const RowScript script = scriptOfRow(selectedRow());
    return script.kind == RowKind::MenuItem ? project()->GameMenuItems[size_t(script.index)] : nullptr;
}

void GlobalScriptEditor::handleMethod(bool show)
{
    // Set before layoutControls, which reads it to place the script field.
    methodBandShown_ = show;
    for (QWidget* control : std::initializer_list<QWidget*>{PlainText[0], PlainText[1], PlainText[2], MName, MParam, MReturn})
        control->setVisible(show);
    layoutControls();
}

void GlobalScriptEditor::ListBox1_Change()
{
    // Raised while the controls are filled, so that the handlers do not take the loaded text for
    // an edit and write it back.
    IgnoreScptChg = true;
    const RowScript script = scriptOfRow(selectedRow());
    // This branch returns with IgnoreScptChg still raised: while no script is selected, nothing
    // that happens in the fields is stored. The next script row lowers it again.
    if (script.kind == RowKind::None) {
        handleMethod(false);
        ScriptField->setText(QString());
        ScriptField->setReadOnly(true);
        ToolbarItem1->setEnabled(false);
        ToolbarItem6->setEnabled(false);
        ToolbarItem5->setEnabled(false);
        lines->setText(kNoScript);
        return;
    }
    ScriptField->setReadOnly(false);
    ToolbarItem1->setEnabled(true);
    const bool isMethod = script.kind == RowKind::Method;
    for (QWidget* control : std::initializer_list<QWidget*>{PlainText[0], PlainText[1], PlainText[2], MName, MParam, MReturn})
        control->setEnabled(isMethod);
    ToolbarItem5->setEnabled(isMethod);
    ToolbarItem6->setEnabled(isMethod);
    const ProjectPtr shown = project();
    if (isMethod) {
        const QVMethod& method = *shown->Methods[script.index];
        MName->setText(QString::fromUtf8(method.Name));
        MParam->setText(QString::fromUtf8(method.Parameters));
        // A stored return type above ReturnString is shown as None. The stored value stays as it
        // is until the user picks another, since MReturn_Change ignores changes during loading.
        MReturn->setCurrentIndex(method.ReturnType <= QVMethod::ReturnString ? method.ReturnType : 0);
        handleMethod(true);
        ScriptField->setText(QString::fromUtf8(method.Script));
    } else if (script.kind == RowKind::MenuItem) {
        handleMethod(false);
        ScriptField->setText(QString::fromUtf8(shown->GameMenuItems[size_t(script.index)]->script));
    } else {
        handleMethod(false);
        // An event number outside the project's list of global scripts shows an empty text;
        // ScriptField_TextChange makes the same test before it stores anything.
        const bool known = script.index >= 0 && size_t(script.index) < shown->GlobalScripts.size();
        ScriptField->setText(known ? QString::fromUtf8(shown->GlobalScripts[size_t(script.index)]) : QString());
    }
    // The caret may stand where it stood in the last script: no selection change tells it.
    lines->setText(ScriptField->SelectedLines());
    IgnoreScptChg = false;
}

void GlobalScriptEditor::ScriptField_TextChange()
{
    if (IgnoreScptChg)
        return;
    const RowScript script = scriptOfRow(selectedRow());
    const ProjectPtr shown = project();
    // Each change stores the whole text in the project at once, so switching rows or closing the
    // window needs no save step.
    const QByteArray text = ScriptField->Text().toUtf8();
    switch (script.kind) {
    case RowKind::None:
        return;
    case RowKind::Method:
        shown->Methods[script.index]->Script = text;
        break;
    case RowKind::MenuItem:
        shown->GameMenuItems[size_t(script.index)]->script = text;
        break;
    case RowKind::Event:
        if (script.index < 0 || size_t(script.index) >= shown->GlobalScripts.size())
            return;
        shown->GlobalScripts[size_t(script.index)] = text;
        break;
    }
    setAltered();
}

void GlobalScriptEditor::ScriptField_SelChange()
{
    // With no script selected the label shows the prompt to select one; emptying the field must
    // not overwrite it with a line position.
    if (!IgnoreScptChg || scriptOfRow(selectedRow()).kind != RowKind::None)
        lines->setText(ScriptField->SelectedLines());
}

bool GlobalScriptEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ListBox1) {
            // The list still applies the key: an arrow moves on and loads the next script.
            ScriptField->setFocus();
            return false;
        }
        // A handler that returns true swallows the key, so a refused character does not reach the
        // field.
        if (watched == MName)
            return MName_KeyDown(key);
        if (watched == MParam)
            return MParam_KeyDown(key);
    }
    return Window::eventFilter(watched, event);
}

bool GlobalScriptEditor::MName_KeyDown(QKeyEvent* key)
{
    // Shortcuts with Ctrl and keys that produce no text go to the field unchecked, as do the
    // editing keys.
    if (isEditingKey(key) || key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = key->text().at(0);
    if (isNameCharacter(c))
        return false;
    // A $ is taken only once, at the very end, with nothing selected and for a method that returns
    // a string: "Total" with the caret behind it accepts one, "Total$" does not.
    if (c == QLatin1Char('$') && MReturn->currentIndex() == QVMethod::ReturnString
        && !MName->text().contains(QLatin1Char('$')) && MName->cursorPosition() == MName->text().size()
        && !MName->hasSelectedText())
        return false;
    DialogTools::Beep();
    return true;
}

bool GlobalScriptEditor::MParam_KeyDown(QKeyEvent* key)
{
    if (isEditingKey(key) || key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = key->text().at(0);
    // Unlike a method name, this field holds a list, so commas and blanks may separate the names
    // and a $ may stand anywhere.
    if (isNameCharacter(c) || c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('$'))
        return false;
    DialogTools::Beep();
    return true;
}

void GlobalScriptEditor::MName_TextChange()
{
    // While ListBox1_Change fills the field the method counts as absent, so loading a name does
    // not mark the project as changed.
    const QVMethodPtr method = IgnoreScptChg ? nullptr : SelectedMethod();
    if (!method)
        return;
    method->Name = MName->text().toUtf8();
    // Only the row's text is replaced; the selection stays, and with it the loaded script.
    ListBox1->item(selectedRow())->setText(kBlanks + MName->text());
    setAltered();
    rebuildCompletion();
}

void GlobalScriptEditor::MName_LostFocus()
{
    if (IgnoreScptChg || !SelectedMethod())
        return;
    // These corrections wait until the field loses the focus, so a name that is empty or half
    // typed is left alone during typing. Each setText passes through MName_TextChange, which
    // stores the new name and updates the row.
    if (MName->text().isEmpty())
        MName->setText(QString::fromUtf8(GetNewMethodName("NewMethod")));
    else if (MReturn->currentIndex() == QVMethod::ReturnString && !MName->text().endsWith(QLatin1Char('$')))
        MName->setText(MName->text() + QLatin1Char('$'));
    else
        checkmethodnamedupe();
}

void GlobalScriptEditor::MParam_TextChange()
{
    const QVMethodPtr method = IgnoreScptChg ? nullptr : SelectedMethod();
    if (!method)
        return;
    method->Parameters = MParam->text().toUtf8();
    setAltered();
}

void GlobalScriptEditor::MReturn_Change()
{
    const QVMethodPtr method = IgnoreScptChg ? nullptr : SelectedMethod();
    if (!method)
        return;
    const int kind = MReturn->currentIndex();
    // The combo box lists None, Number and String in the order of the stored values, so its index
    // is the return type itself.
    method->ReturnType = uint8_t(kind);
    const QString name = MName->text();
    // The name follows the type: choosing String turns "Total" into "Total$", and choosing Number
    // turns it back into "Total". A name that already fits is not touched.
    if (kind == QVMethod::ReturnString && !name.endsWith(QLatin1Char('$')))
        MName->setText(name + QLatin1Char('$'));
    else if (kind != QVMethod::ReturnString && name.endsWith(QLatin1Char('$')))
        MName->setText(name.chopped(1));
    setAltered();
    // Comes last because adding or dropping the $ can make the name equal to that of another
    // method.
    checkmethodnamedupe();
}

QByteArray GlobalScriptEditor::GetNewMethodName(const QByteArray& stem) const
{
    const ProjectPtr shown = project();
    // Without a project there are no names to compare with, so "NewMethod" simply becomes
    // "NewMethod1".
    return shown ? ProjectMethods::GetNewMethodName(*shown, stem) : stem + '1';
}

void GlobalScriptEditor::checkmethodnamedupe()
{
    const QVMethodPtr method = SelectedMethod();
    const ProjectPtr shown = project();
    if (!method || !shown)
        return;
    // The method itself is passed along because its name is already stored in the project and
    // would otherwise match itself.
    if (ProjectMethods::NameTaken(*shown, MName->text().toUtf8(), method.get()))
        MName->setText(QString::fromUtf8(GetNewMethodName(MName->text().toUtf8())));
}

// Expects the method to be in the project already, under the given number, since both branches
// read its name from there.
void GlobalScriptEditor::addMethodRow(int number)
{
    const ProjectPtr shown = project();
    const int row = MethodsHeadingRow + number;
    // A list that has not been filled yet is built as a whole and then already contains the new
    // method. Inserting a row as well would show it twice.
    if (ListBox1->count() <= MethodsHeadingRow)
        SetupListbox();
    else
        ListBox1->insertItem(row, kBlanks + QString::fromUtf8(shown->Methods[number]->Name));
    // Selecting comes before setAltered, which looks at the selected row to decide what to
    // announce; it also loads the new method into the fields.
    ListBox1->setCurrentRow(row);
    setAltered();
    rebuildCompletion();
}

void GlobalScriptEditor::NewMethod()
{
    const ProjectPtr shown = project();
    if (!shown)
        return;
    // Tested before anything is added, so a full project stays unchanged.
    if (ProjectMethods::Full(*shown)) {
        DialogTools::Fatal(ProjectMethods::LimitMessage());
        return;
    }
    addMethodRow(ProjectMethods::NewMethod(*shown));
}

void GlobalScriptEditor::DeleteMethod()
{
    const RowScript script = scriptOfRow(selectedRow());
    const ProjectPtr shown = project();
    if (script.kind != RowKind::Method)
        return;
    QString answer;
    {
        // The inner block ends this scope as soon as the question is answered, before the removal
        // starts.
        const CursorServices::ModalScope waitCursorOff;
        answer = DialogTools::CautionAsk(QStringLiteral("Do you really want to remove the method \"")
                                             + ListBox1->item(selectedRow())->text().mid(3) + QStringLiteral("\"?"),
                                         QStringLiteral("This operation cannot be undone."), QStringLiteral("Cancel"),
                                         QStringLiteral("OK"));
    }
    // The answer is the caption of the chosen button; anything other than OK leaves the method in
    // place.
    if (!sameName(answer, QStringLiteral("OK")))
        return;
    ProjectMethods::Remove(*shown, script.index);
    // takeItem gives up ownership of the row, so it has to be deleted here.
    delete ListBox1->takeItem(MethodsHeadingRow + script.index);
    // Removing a row can make a neighbour current. Both the current row and the selection are
    // cleared, and the direct call brings the window to its state for no script even if no signal
    // comes.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    ListBox1_Change();
    rebuildCompletion();
    // Nothing is selected any more, so setAltered takes its second branch and announces the global
    // scripts, which is the right one for methods.
    setAltered();
}

void GlobalScriptEditor::ImportMethod()
{
    const ProjectPtr shown = project();
    if (!shown)
        return;
    const FolderItem file = DialogTools::OpenFile(QString(), {methodFileFilter()});
    if (file.isNull())
        return;
    // The callback gives an imported method its row, selection and announcement in the same way as
    // a new one.
    MethodImport::Import(*shown, file, [this](int number) { addMethodRow(number); });
}

void GlobalScriptEditor::ExportMethod()
{
    if (!SelectedMethod())
        return;
    const QString name = ListBox1->item(selectedRow())->text().mid(3);
    const FolderItem file = DialogTools::SaveFile(QString(), name, {methodFileFilter()});
    if (file.isNull())
        return;
    // The record is filled from the controls, so the file gets exactly what the window shows.
    QVMethod record;
    record.Name = MName->text().toUtf8();
    record.Parameters = MParam->text().toUtf8();
    record.ReturnType = uint8_t(MReturn->currentIndex());
    record.Script = ScriptField->Text().toUtf8();
    if (const Result<void> saved = MethodFile::Save(record, file); !saved)
        DialogTools::CautionVerbose(saved.problem().message, saved.problem().explanation);
}

void GlobalScriptEditor::FormatScript()
{
    if (scriptOfRow(selectedRow()).kind == RowKind::None)
        return;
    // Replacing the whole text can move the view, so the scroll position is noted here and put
    // back at the end.
    const int scrolled = ScriptField->ScrollPosition();
    const QByteArray text = ScriptField->Text().toUtf8();
    const Qt::KeyboardModifiers chord = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    // All three modifiers have to be held; comparing with the whole chord keeps one or two of them
    // from starting the removal of comments.
    if ((Platform::keyboardModifiers() & chord) == chord) {
        QString answer;
        {
            const CursorServices::ModalScope waitCursorOff;
            answer = DialogTools::CautionAsk(QStringLiteral("Do you want to remove every comment from this script?"),
                                             QStringLiteral("The script is also rewritten as the compiler reads it. "
                                                            "This operation cannot be undone."),
                                             QStringLiteral("Cancel"), QStringLiteral("Remove Comments"));
        }
        if (!sameName(answer, QStringLiteral("Remove Comments")))
            return;
        ScriptField->setText(QString::fromUtf8(ScriptNormaliser::OptimizeScript(text, false)));
    } else {
        ScriptField->setText(QString::fromUtf8(ScriptFormatter::FormatScript(text)));
    }
    ScriptField->setScrollPosition(scrolled);
}

void GlobalScriptEditor::ScriptingHelp()
{
    const CursorServices::ModalScope waitCursorOff;
    // The callback is optional; without one the command does nothing.
    if (showReference_)
        showReference_();
}

int GlobalScriptEditor::RowOf(const ScriptLocation& location) const
{
    const ProjectPtr shown = project();
    if (!shown)
        return -1;
    switch (location.kind()) {
    case ScriptLocation::Kind::GlobalEvent: {
        // Positions count from 0 below the heading, so position 4 is row 5. An event that has no
        // position leads to the heading row, which selects no script.
        const int position =
            EventVocabulary::EventNameToGlobalListboxPos(EventVocabulary::EventNumToName(location.event(), true));
        return position < 0 ? EventsHeadingRow : position + 1;
    }
    case ScriptLocation::Kind::Method:
    case ScriptLocation::Kind::MethodName:
    case ScriptLocation::Kind::MethodParameters:
        // An error in a method's name or parameters leads to the same row as one in its script.
        // The number counts from 1, and one outside the project's methods gives -1.
        return location.index() >= 1 && location.index() <= shown->Methods.count() ? MethodsHeadingRow + location.index()
                                                                                    : -1;
    case ScriptLocation::Kind::GameMenuItem: {
        // The same sum as in scriptOfRow. The row is also checked against the list's length, which
        // can be shorter than the project suggests while the list is still being filled.
        const int row = MethodsHeadingRow + shown->Methods.count() + 3 + location.index();
        return shown->Settings.HasGameMenu && location.index() >= 0
                       && size_t(location.index()) < shown->GameMenuItems.size() && row < ListBox1->count()
                   ? row
                   : -1;
    }
    default:
        return -1;
    }
}

void GlobalScriptEditor::ShowBadScript(const ScriptLocation& location, int line, const QString& message)
{
    show();
    raise();
    activateWindow();
    // A window that has just been created has no rows yet, and the lookup below would be useless
    // without them.
    if (ListBox1->count() == 0)
        SetupListbox();
    ScriptField->setFocus();
    const int row = RowOf(location);
    if (row < 0 || row >= ListBox1->count())
        return;
    // Selecting the row loads its script, which must be in the field before ShowError marks a line
    // of it.
    ListBox1->setCurrentRow(row);
    ListBox1->scrollToItem(ListBox1->item(row));
    // Lines count from 1. A smaller number means that the message belongs to no line, so it
    // appears in a box, after a repaint that brings the selected script onto the screen.
    if (line >= 1) {
        ScriptField->ShowError(line, message);
    } else {
        repaint();
        DialogTools::MsgBox(message);
    }
}

void GlobalScriptEditor::setAltered()
{
    // Puts the earlier value back however the method is left, so an exception thrown by a listener
    // cannot leave the refill switched off.
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    if (scriptOfRow(selectedRow()).kind == RowKind::MenuItem)
        document_.announceGameMenu();
    else
        document_.announceGlobalScripts();
    document_.setChanged(true);
}

void GlobalScriptEditor::rebuildCompletion()
{
    // Passes on the project's complete method list each time, so a renamed or removed method does
    // not need to be tracked singly.
    if (const ProjectPtr shown = project())
        CompletionList::shared().GenerateAutoCompleteChoices(shown->Methods);
}
