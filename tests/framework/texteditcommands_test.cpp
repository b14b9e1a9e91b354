#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/selectallarea.h"
#include "framework/controls/selectallfield.h"
#include "framework/windows/window.h"
#include "support/eventually.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace names = MenuItemNames;

namespace {
const QStringList editItems{names::EditUndo, names::EditCut,       names::EditCopy,
                            names::EditPaste, names::EditClear,    names::EditSelectAll};

// A document window with the Edit menu in its menu bar, a text area and a one-line field.
class EditWindow : public Window {
public:
    explicit EditWindow(const MenuBar& bar) : Window(FrameKind::Document)
    {
        auto* layout = new QVBoxLayout(this);
        menuBar = bar.installOn(this);
        area = new SelectAllArea(this);
        field = new SelectAllField(this);
        layout->addWidget(area);
        layout->addWidget(field);
        resize(300, 200);
    }
    QMenuBar* menuBar;
    SelectAllArea* area;
    SelectAllField* field;
};

class TextEditCommandsTest : public ::testing::Test {
protected:
    TextEditCommandsTest()
    {
        auto* edit = new MenuItem;
        edit->setName(names::UntitledMenu8);
        edit->setText(QStringLiteral("Edit"));
        bar.Append(edit);
        for (const QString& name : editItems) {
            auto* item = new MenuItem;
            item->setName(name);
            item->setText(name);
            edit->Append(item);
        }
        window = std::make_unique<EditWindow>(bar);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::clipboard()->clear();
    }
    ~TextEditCommandsTest() override { QApplication::clipboard()->clear(); }

    // Opens the Edit menu with a click on its title, as the author does, and
    // reads which of its items can be chosen.
    QString enabledInOpenMenu()
    {
        QAction* title = window->menuBar->actions().value(0);
        if (!title) {
            ADD_FAILURE() << "no Edit menu";
            return {};
        }
        QTest::mouseClick(window->menuBar, Qt::LeftButton, {}, window->menuBar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        EXPECT_TRUE(eventually([&] { return menu->isVisible(); }));
        QStringList enabled;
        for (const QString& name : editItems) {
            if (bar.find(name)->Enabled())
                enabled << name;
        }
        menu->close();
        return enabled.join(QLatin1Char(' '));
    }

    MenuBar bar;
    std::unique_ptr<EditWindow> window;
};
}

TEST_F(TextEditCommandsTest, TheEditMenuOfAFocusedTextAreaOffersWhatApplies)
{
    const struct {
        const char* state;
        std::function<void(SelectAllArea&)> prepare;
        QStringList enabled;
    } cases[] = {
        {"caret in text", [](SelectAllArea& a) { a.setText(QStringLiteral("LET a = 1")); },
         {names::EditSelectAll}},
        {"typed, a selection, text on the clipboard",
         [](SelectAllArea& a) {
             a.setText(QStringLiteral("LET a = 1"));
             a.moveCursor(QTextCursor::End);
             QTest::keyClicks(&a, QStringLiteral("0"));
             a.setSelection(0, 3);
             QApplication::clipboard()->setText(QStringLiteral("BEEP"));
         },
         editItems},
        {"read-only with a selection and the clipboard",
         [](SelectAllArea& a) {
             a.setText(QStringLiteral("LET a = 1"));
             a.setReadOnly(true);
             a.setSelection(0, 3);
             QApplication::clipboard()->setText(QStringLiteral("BEEP"));
         },
         {names::EditCopy, names::EditSelectAll}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        window->area->setReadOnly(false);
        QApplication::clipboard()->clear();
        c.prepare(*window->area);
        window->area->setFocus();
        ASSERT_TRUE(eventually([&] { return window->area->hasFocus(); }));
        EXPECT_EQ(enabledInOpenMenu().toStdString(), c.enabled.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(window->area->HasFocus);
    }
}

namespace {
// Clipboard data that counts the times its data is read.
class CountedData : public QMimeData {
public:
    explicit CountedData(int* reads) : reads_(reads) {}

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        ++*reads_;
        return QMimeData::retrieveData(format, type);
    }

private:
    int* reads_;
};
}

// Whether Paste applies is told by the formats on offer: another program's
// text is read only when it is pasted, however large it is.
TEST_F(TextEditCommandsTest, OpeningTheEditMenuReadsNothingOfTheClipboard)
{
    int reads = 0;
    auto* data = new CountedData(&reads);
    data->setText(QStringLiteral("BEEP"));
    QApplication::clipboard()->setMimeData(data);
    window->area->setFocus();
    ASSERT_TRUE(eventually([&] { return window->area->hasFocus(); }));
    EXPECT_TRUE(enabledInOpenMenu().contains(names::EditPaste));
    EXPECT_EQ(reads, 0);
}

TEST_F(TextEditCommandsTest, ChosenCommandsActOnTheFocusedArea)
{
    SelectAllArea& area = *window->area;
    area.setText(QStringLiteral("GOTOCARD 2"));
    area.setFocus();
    ASSERT_TRUE(eventually([&] { return area.hasFocus(); }));
    area.setSelection(0, 9);
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditCut));
    EXPECT_EQ(area.Text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("GOTOCARD "));
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditPaste));
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditPaste));
    EXPECT_EQ(area.Text(), QStringLiteral("GOTOCARD GOTOCARD 2"));
    area.setSelection(9, 9);
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditClear));
    EXPECT_EQ(area.Text(), QStringLiteral("GOTOCARD 2"));
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditUndo));
    EXPECT_EQ(area.Text(), QStringLiteral("GOTOCARD GOTOCARD 2"));
    area.setSelection(0, 4);
    QApplication::clipboard()->clear();
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("GOTO"));
}

TEST_F(TextEditCommandsTest, AFocusedFieldOffersAndCarriesOutTheCommandsToo)
{
    SelectAllField& field = *window->field;
    field.setText(QStringLiteral("Start"));
    field.setFocus();
    ASSERT_TRUE(eventually([&] { return field.hasFocus(); }));
    EXPECT_EQ(enabledInOpenMenu().toStdString(), "EditSelectAll");
    field.setSelection(0, 2);
    QApplication::clipboard()->setText(QStringLiteral("Re"));
    EXPECT_EQ(enabledInOpenMenu().toStdString(), "EditCut EditCopy EditPaste EditClear EditSelectAll");
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditPaste));
    EXPECT_EQ(field.text(), QStringLiteral("Reart"));
    EXPECT_EQ(enabledInOpenMenu().toStdString(), "EditUndo EditPaste EditSelectAll");
    EXPECT_TRUE(MenuHandlers::dispatch(names::EditUndo));
    EXPECT_EQ(field.text(), QStringLiteral("Start"));
}

// Ctrl+Alt+. is the request to end a running game: a text control never types it.
TEST_F(TextEditCommandsTest, TheCancelChordIsNeverTyped)
{
    for (QWidget* control : {static_cast<QWidget*>(window->area), static_cast<QWidget*>(window->field)}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClicks(control, QStringLiteral("x."));
    }
    EXPECT_EQ(window->area->Text(), QStringLiteral("x."));
    EXPECT_EQ(window->field->text(), QStringLiteral("x."));
}
