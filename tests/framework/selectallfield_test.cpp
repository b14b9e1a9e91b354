/*
 * Checks a text field's select-all command, focus tracking, menu enabling and line counting by
 * driving the field directly, with no window shown. Each test builds its own field, puts it in a
 * known state, calls one handler or sends a focus event, then reads back the selection, flags or
 * signal counts.
 */
#include "framework/controls/selectallfield.h"

#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
void sendFocus(QWidget& widget, QEvent::Type type)
{
    // A stack event is enough because sendEvent delivers it before returning.
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(SelectAllField, SelectAllSelectsTheWholeTextAndPassesTheCommandOn)
{
    SelectAllField field;
    field.setText(QStringLiteral("hello"));
    // A cursor inside the text makes the expected start of 0 proof that the selection moved.
    field.setCursorPosition(2);
    EXPECT_FALSE(field._EditSelectAll_Action());
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 5);
    EXPECT_EQ(field.SelEnd(), 5);
}

TEST(SelectAllField, AnOwnerThatHandlesSelectAllKeepsTheSelection)
{
    SelectAllField field;
    field.setText(QStringLiteral("hello"));
    field.setCursorPosition(2);
    int asked = 0;
    field.onSelectAll = [&] {
        ++asked;
        // True marks the command as handled, so the cursor stays at 2 with nothing selected; the
        // action still returns false, as it does without a handler.
        return true;
    };
    EXPECT_FALSE(field._EditSelectAll_Action());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 0);
}

TEST(SelectAllField, TracksTheFocus)
{
    SelectAllField field;
    QSignalSpy got(&field, &SelectAllField::GotFocus);
    QSignalSpy lost(&field, &SelectAllField::LostFocus);
    sendFocus(field, QEvent::FocusIn);
    EXPECT_TRUE(field.HasFocus);
    EXPECT_EQ(got.count(), 1);
    sendFocus(field, QEvent::FocusOut);
    EXPECT_FALSE(field.HasFocus);
    EXPECT_EQ(lost.count(), 1);
}

TEST(SelectAllField, EnablesSelectAllOnlyWhileFocused)
{
    MenuBar bar;
    auto* edit = new MenuItem;
    edit->setName(QStringLiteral("EditMenu"));
    edit->setText(QStringLiteral("Edit"));
    auto* selectAll = new MenuItem;
    selectAll->setName(QStringLiteral("EditSelectAll"));
    selectAll->setText(QStringLiteral("Select All"));
    edit->Append(selectAll);
    bar.Append(edit);

    SelectAllField field;
    // Starting disabled shows that the unfocused call does not switch the item on.
    selectAll->setEnabled(false);
    field.Event_EnableMenuItems();
    EXPECT_FALSE(selectAll->Enabled());
    field.HasFocus = true;
    field.Event_EnableMenuItems();
    EXPECT_TRUE(selectAll->Enabled());
}

TEST(SelectAllField, LineOperationsCountCarriageReturns)
{
    SelectAllField field;
    field.setText(QStringLiteral("a\rb\rc"));
    field.setSelection(2, 3);
    EXPECT_EQ(field.LineCount(), 3);
    EXPECT_EQ(field.SelectedLines(), QStringLiteral("Lines 2-3 of 3"));
}
}
