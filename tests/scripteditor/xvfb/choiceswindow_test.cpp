#include "framework/windows/window.h"
#include "script/text/completionlist.h"
#include "scripteditor/choiceswindow.h"
#include "scripteditor/scriptarea.h"
#include "support/eventually.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// On a real X server, with or without a window manager, the completion list
// is a pop-up: no frame, right of the caret's line, and the script keeps the focus.
TEST(ChoicesWindowOnX, APopUpRightOfTheCaretLineThatLeavesTheFocusInTheScript)
{
    CompletionList::shared().GenerateAutoCompleteChoices({});
    Window holder(Window::FrameKind::Document);
    holder.resize(400, 300);
    auto* field = new ScriptArea(&holder);
    field->setGeometry(10, 10, 380, 280);
    holder.show();
    ASSERT_TRUE(exposed(&holder));
    ASSERT_TRUE(activated(&holder));
    field->setFocus();
    field->setText(QStringLiteral("LET a = 1\r   end"));
    field->setSelection(16, 0);

    QTest::keyClick(field, Qt::Key_Tab);
    QPointer<ChoicesWindow> list = field->myCW;
    ASSERT_TRUE(list);
    ASSERT_TRUE(exposed(list.data()));
    // The window manager's answer to the new window has arrived.
    QApplication::processEvents();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameGeometry(), list->geometry());
    // Right of the end of the caret's line, 8 pixels below its top (give or take the area's frame and margin).
    const QPoint lineEnd = field->viewport()->mapToGlobal(field->cursorRect().topLeft());
    EXPECT_GT(list->geometry().left(), lineEnd.x());
    EXPECT_LE(list->geometry().left(), lineEnd.x() + 10);
    EXPECT_GE(list->geometry().top(), lineEnd.y() + 8 - 6);
    EXPECT_LE(list->geometry().top(), lineEnd.y() + 8);
    EXPECT_EQ(QApplication::activeWindow(), &holder);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(list->Listbox1->font(), field->font());

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->Text(), QStringLiteral("LET a = 1\r   END COMMENTS "));
    EXPECT_TRUE(list.isNull() || !list->isVisible());
}
