#include "player/game/variableswindow.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/platform.h"
#include "framework/dialogs/showntext.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"
#include "player/stdlib/textfunctions.h"
#include "script/tables/compiledtables.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNameWidth = 100;

QString arrayText(const char* kind, size_t count)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(kind)).arg(count);
}

// Clicks on a cell go through the viewer first.
class CellClicks : public QObject {
public:
    CellClicks(QTableWidget* list, std::function<bool(int, int)> click) : QObject(list), list_(list), click_(click)
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        return index.isValid() && click_(index.row(), index.column());
    }

private:
    QTableWidget* list_;
    std::function<bool(int, int)> click_;
};

} // namespace

VariablesWindow::VariablesWindow(GameWindow& game) : Window(FrameKind::FloatingPalette), game_(&game)
{
    Layout();
    CreateControls();
}

void VariablesWindow::Open()
{
    // The listing's yields may have closed it, or the game and so its run's windows.
    if (!game_ || game_->closed())
        close();
    if (!closed()) {
        Event_Open();
        show();
    }
}

void VariablesWindow::Layout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RuntimeMenu::Install(this, true);
    setWindowTitle(QStringLiteral("Variables"));
    setMinimumSize(260, 150);
    setMaximumSize(32000, 32000);
    resize(270, 320);
}

void VariablesWindow::CreateControls()
{
    area_ = new QWidget(this);
    layout()->addWidget(area_);
    area_->installEventFilter(this);
    ListBox1 = new QTableWidget(0, 2, area_);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Value")});
    ListBox1->verticalHeader()->hide();
    ListBox1->verticalHeader()->setDefaultSectionSize(16);
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListBox1->setColumnWidth(0, kNameWidth);
    ListBox1->setColumnWidth(1, 172);
    ListBox1->setGeometry(-1, -1, 272, 306);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setShowGrid(false);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = ListBox1->font();
    font.setPointSize(11);
    ListBox1->setFont(font);
    // The selected row's text is white in both columns.
    QPalette palette = ListBox1->palette();
    palette.setColor(QPalette::HighlightedText, Qt::white);
    ListBox1->setPalette(palette);
    new CellClicks(ListBox1, [this](int row, int column) { return ListBox1_CellClick(row, column); });

    // Remove and Remove All are kept hidden.
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("PushButton1"));
    remove->hide();
    auto* removeAll = new QPushButton(QStringLiteral("Remove All"), this);
    removeAll->setObjectName(QStringLiteral("PushButton2"));
    removeAll->hide();
    connect(ListBox1, &QTableWidget::itemSelectionChanged, remove,
            [this, remove] { remove->setEnabled(!ListBox1->selectedItems().isEmpty()); });

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] { return _FileClose_Action(); });
    MenuHandlers::setEnablingHandler(this, [] { RuntimeMenu::FileClose()->setEnabled(true); });
    ListBox1_Open();
}

void VariablesWindow::ListBox1_Open()
{
    const CursorServices::ModalScope waitCursorOff;
    if (!game_ || !game_->setup().program)
        return;
    const Hold busy(this);
    const Hold running(game_.data());
    const CompiledTables& tables = *game_->setup().program;
    const ScriptVariables& values = game_->session().state.Variables;
    // Names and values are parallel tables; a row needs both.
    for (size_t i = 0; i < tables.NumVarNames().size() && i < values.NumberVariables.size(); ++i)
        addRow(tables.NumVarNames()[i], QString::fromUtf8(TextFunctions::GoodStr(values.NumberVariables[i])), false);
    for (size_t i = 0; i < tables.StrVarNames().size() && i < values.StringVariables.size(); ++i)
        addRow(tables.StrVarNames()[i], ShownText::head(values.StringVariables[i], ShownText::Row), false);
    for (size_t i = 0; i < tables.NumArrNames().size() && i < values.NumberArrays.size(); ++i)
        addRow(tables.NumArrNames()[i], arrayText("Number", values.NumberArrays[i].thearray.size()), true);
    for (size_t i = 0; i < tables.StrArrNames().size() && i < values.StringArrays.size(); ++i)
        addRow(tables.StrArrNames()[i], arrayText("String", values.StringArrays[i].thearray.size()), true);
}

void VariablesWindow::addRow(const QByteArray& name, const QString& value, bool underlined)
{
    const int row = ListBox1->rowCount();
    ListBox1->insertRow(row);
    ListBox1->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(name)));
    auto* cell = new QTableWidgetItem(value);
    if (underlined) {
        QFont font = ListBox1->font();
        font.setUnderline(true);
        cell->setFont(font);
        cell->setForeground(QColor(0, 0, 255));
    }
    ListBox1->setItem(row, 1, cell);
    Framework::yield();
}

void VariablesWindow::Event_Open()
{
    const CursorServices::ModalScope waitCursorOff;
    if (game_)
        game_->session().state.VarWinOpen = true;
    move(Platform::mainScreenSize().width() - width() - 8, 48);
}

void VariablesWindow::Close()
{
    if (game_)
        game_->session().state.VarWinOpen = false;
}

bool VariablesWindow::ListBox1_CellClick(int row, int column)
{
    const QTableWidgetItem* cell = ListBox1->item(row, column);
    if (!cell || !cell->font().underline())
        return false;
    DialogTools::Beep();
    DialogTools::MsgBox(QStringLiteral("Viewing unsupported at this time."));
    return true;
}

bool VariablesWindow::_FileClose_Action()
{
    close();
    return false;
}

bool VariablesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        placeList();
    return Window::eventFilter(watched, event);
}

void VariablesWindow::placeList()
{
    ListBox1->setGeometry(-1, -1, area_->width() + 2, area_->height() - 14);
    ListBox1->setColumnWidth(0, kNameWidth);
    ListBox1->setColumnWidth(1, ListBox1->width() - kNameWidth);
}

void VariablesWindow::UpdateRow(int32_t index, int32_t kind)
{
    if (!game_ || index < 0)
        return;
    const ScriptVariables& values = game_->session().state.Variables;
    const auto v = int32_t(values.NumberVariables.size());
    const auto s = int32_t(values.StringVariables.size());
    const auto a = int32_t(values.NumberArrays.size());
    switch (kind) {
    case 0:
        if (index < v)
            setValue(index, QString::fromUtf8(TextFunctions::GoodStr(values.NumberVariables[size_t(index)])));
        break;
    case 1:
        if (index < s)
            setValue(v + index, ShownText::head(values.StringVariables[size_t(index)], ShownText::Row));
        break;
    case 2:
        if (index < a)
            setValue(v + s + index, arrayText("Number", values.NumberArrays[size_t(index)].thearray.size()));
        break;
    case 3:
        if (index < int32_t(values.StringArrays.size()))
            setValue(v + s + a + index, arrayText("String", values.StringArrays[size_t(index)].thearray.size()));
        break;
    default:
        break;
    }
}

void VariablesWindow::setValue(int row, const QString& value)
{
    if (QTableWidgetItem* cell = row < ListBox1->rowCount() ? ListBox1->item(row, 1) : nullptr)
        cell->setText(value);
}

void VariablesWindow::DeleteAllRows()
{
    ListBox1->setRowCount(0);
}
