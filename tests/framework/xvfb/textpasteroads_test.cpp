#include "framework/controls/pastedtext.h"
#include "framework/controls/selectallarea.h"
#include "framework/controls/selectallfield.h"
#include "framework/controls/styledtextarea.h"
#include "framework/controls/texteditcommands.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/window.h"
#include "support/clipboardowner.h"
#include "support/eventually.h"
#include "support/hangingclipboardowner.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace names = MenuItemNames;

namespace {

// The Edit menu's commands on the control, as its owner binds them.
template <class Control>
Control* withEditCommands(Control* control)
{
    TextEditCommands::bind(control);
    MenuHandlers::setEnablingHandler(control, [control] { TextEditCommands::enable(*control); });
    return control;
}

// The text controls of the editor and of Qt's own dialogs.
struct Control {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};

const Control controls[] = {
    {"a dialog's field", [](QWidget* parent) -> QWidget* { return withEditCommands(new QLineEdit(parent)); }},
    {"a text field", [](QWidget* parent) -> QWidget* { return new SelectAllField(parent); }},
    {"a script area", [](QWidget* parent) -> QWidget* { return new SelectAllArea(parent); }},
    {"a styled text area",
     [](QWidget* parent) -> QWidget* {
         return withEditCommands(static_cast<QTextEdit*>(new StyledTextArea(parent)));
     }},
};

QString textOf(const QWidget& control)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&control))
        return area->toPlainText();
    return static_cast<const QTextEdit&>(control).toPlainText();
}

// Where the mouse acts on the control: a text area's viewport.
QWidget* surface(QWidget* control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        return area->viewport();
    return control;
}

// Opens the control's context menu as a right click does; its Paste item.
QAction* contextPaste(QWidget* control)
{
    QWidget* under = surface(control);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), under->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(under, &click);
    QMenu* menu = nullptr;
    if (!eventually([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }))
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->text().startsWith(QStringLiteral("&Paste")))
            return item;
    }
    return nullptr;
}

void closeMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Each way a control pastes, and what it pastes: the clipboard or the X selection.
struct Road {
    const char* name;
    QClipboard::Mode mode;
    std::function<void(QWidget* control)> paste;
};

const Road roads[] = {
    {"Ctrl+V", QClipboard::Clipboard, [](QWidget* c) { QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", QClipboard::Clipboard,
     [](QWidget* c) { QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"Edit > Paste", QClipboard::Clipboard, [](QWidget*) { MenuHandlers::dispatch(names::EditPaste); }},
    {"the context menu", QClipboard::Clipboard,
     [](QWidget* c) {
         QAction* paste = contextPaste(c);
         ASSERT_NE(paste, nullptr);
         EXPECT_TRUE(paste->isEnabled());
         paste->trigger();
         closeMenus();
     }},
    {"the middle button", QClipboard::Selection,
     [](QWidget* c) { QTest::mouseClick(surface(c), Qt::MiddleButton, {}, QPoint(5, 5)); }},
};

// A document window with the Edit menu, holding one text control at a time.
class TextPasteRoads : public ::testing::Test {
protected:
    TextPasteRoads() : window(Window::FrameKind::Document)
    {
        auto* edit = new MenuItem;
        edit->setName(names::UntitledMenu8);
        edit->setText(QStringLiteral("Edit"));
        bar.Append(edit);
        auto* paste = new MenuItem;
        paste->setName(names::EditPaste);
        paste->setText(QStringLiteral("Paste"));
        edit->Append(paste);
        bar.installOn(&window);
        new QVBoxLayout(&window);
        window.resize(300, 200);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~TextPasteRoads() override { closeMenus(); }

    // A new control of that kind, holding the keyboard focus.
    QWidget* focused(const Control& control)
    {
        delete current;
        current = control.make(&window);
        window.layout()->addWidget(current);
        current->setFocus();
        EXPECT_TRUE(eventually([&] { return current->hasFocus(); })) << control.name;
        return current;
    }

    static ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

    MenuBar bar;
    Window window;
    QWidget* current = nullptr;
};

}  // namespace

// Each way of pasting takes the text of another program's clipboard or X
// selection, and takes no more than a paste takes: a larger text is told
// and pastes nothing.
TEST_F(TextPasteRoads, EveryWayOfPastingTakesTheTextWithinAPastesBounds)
{
    const QString tooLarge = QStringLiteral(
        "Nothing could be pasted.\n\nThe program it was copied from offers it only in a form larger than a paste "
        "takes here (1 MB). Copy a smaller part.");
    for (const QByteArray& text : {QByteArray("pasted"), QByteArray(PastedText::MaxBytes + 1, 'x')}) {
        const bool fits = text.size() <= PastedText::MaxBytes;
        SCOPED_TRACE(fits ? "a short text" : "a text larger than a paste takes");
        ClipboardOwner clipboard({{QStringLiteral("text/plain"), text}});
        ASSERT_TRUE(clipboard.offered());
        ClipboardOwner selection({{QStringLiteral("text/plain"), text}}, QClipboard::Selection);
        ASSERT_TRUE(selection.offered());
        for (const Control& control : controls) {
            for (const Road& road : roads) {
                SCOPED_TRACE(std::string(control.name) + ", " + road.name);
                QWidget* pasting = focused(control);
                dialogs().reset();
                road.paste(pasting);
                if (fits) {
                    EXPECT_TRUE(eventually([&] { return textOf(*pasting) == QStringLiteral("pasted"); }))
                        << textOf(*pasting).left(20).toStdString();
                } else {
                    EXPECT_TRUE(eventually([&] { return !dialogs().texts().isEmpty(); }));
                    EXPECT_EQ(dialogs().texts(), QStringList{tooLarge});
                    EXPECT_EQ(textOf(*pasting), QString());
                }
            }
        }
    }
}

// A program that has taken the clipboard and hangs is asked once for what it
// offers, by nobody who waits; enabling Paste in the Edit menu or a context
// menu asks it nothing. Paste is enabled: a paste finds out, within its
// bounds.
TEST_F(TextPasteRoads, NoEnablingOfPasteAsksAProgramThatHangs)
{
    HangingClipboardOwner owner;
    ASSERT_TRUE(owner.offered());
    ASSERT_TRUE(eventually([&] { return !owner.asked().isEmpty(); }));
    const QStringList asked = owner.asked();
    EXPECT_EQ(asked, QStringList{QStringLiteral("TARGETS")});
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* pasting = focused(control);
        MenuHandlers::EnableMenuItems();
        EXPECT_TRUE(bar.find(names::EditPaste)->Enabled());
        QAction* paste = contextPaste(pasting);
        ASSERT_NE(paste, nullptr);
        EXPECT_TRUE(paste->isEnabled());
        closeMenus();
    }
    EXPECT_EQ(owner.asked(), asked);
}
