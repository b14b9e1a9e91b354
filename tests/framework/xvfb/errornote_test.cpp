#include "framework/windows/errorwindow.h"
#include "framework/controls/selectallarea.h"
#include "framework/windows/window.h"
#include "support/eventually.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class EditorWindow : public Window {
public:
    EditorWindow() : Window(FrameKind::Document)
    {
        area = new SelectAllArea(this);
        area->setObjectName(QStringLiteral("ScriptField"));
        area->setGeometry(10, 10, 380, 280);
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("LETN x = %1").arg(i);
        area->setText(lines.join(QChar(13)));
        resize(400, 300);
    }
    SelectAllArea* area;
};
}

// On a real window system the note must not take the focus from the script,
// or it would close itself the moment it opens.
TEST(ErrorNoteOnX, OpensWithoutTakingTheFocusAndClosesOnTyping)
{
    EditorWindow editor;
    editor.show();
    ASSERT_TRUE(activated(&editor));
    editor.area->setFocus();
    ASSERT_TRUE(eventually([&] { return editor.area->HasFocus; }));

    editor.area->ShowError(12, QStringLiteral("Unknown variable"));
    QPointer<ErrorWindow> note = editor.area->myErrWindow;
    ASSERT_TRUE(note);
    ASSERT_TRUE(exposed(note.data()));
    // The window system's answer to the new window has arrived: the note stays
    // and the script keeps the focus.
    QCoreApplication::processEvents();
    EXPECT_TRUE(note && note->isVisible());
    EXPECT_TRUE(editor.area->HasFocus);
    EXPECT_TRUE(editor.isActiveWindow());
    EXPECT_FALSE(note->isActiveWindow());
    const QImage shot = note->grab().toImage();
    EXPECT_EQ(shot.pixelColor(note->width() - 2, 2), QColor(255, 255, 0));

    QTest::keyClick(editor.area, Qt::Key_A);
    EXPECT_TRUE(note.isNull() || !note->isVisible());
}

// The editor's window gives up the activation for a moment (another window is
// activated and closes, as the windows of an ending run do): the script loses
// the focus with its window, not to another control, and the note stays; a
// document window in front of the editor still closes it.
TEST(ErrorNoteOnX, StaysWhileItsWindowIsInactiveForAMoment)
{
    EditorWindow editor;
    editor.show();
    ASSERT_TRUE(activated(&editor));
    editor.area->setFocus();
    ASSERT_TRUE(eventually([&] { return editor.area->HasFocus; }));
    editor.area->ShowError(12, QStringLiteral("Array out of bounds."));
    QPointer<ErrorWindow> note = editor.area->myErrWindow;
    ASSERT_TRUE(note);
    ASSERT_TRUE(exposed(note.data()));

    {
        QWidget other;
        other.resize(100, 100);
        other.show();
        ASSERT_TRUE(activated(&other));
        ASSERT_TRUE(eventually([&] { return !editor.area->HasFocus; }));
    }
    ASSERT_TRUE(activated(&editor));
    ASSERT_TRUE(eventually([&] { return editor.area->HasFocus; }));
    EXPECT_TRUE(note && note->isVisible());

    Window document(Window::FrameKind::Document);
    document.resize(100, 100);
    document.show();
    ASSERT_TRUE(activated(&document));
    EXPECT_TRUE(eventually([&] { return note.isNull() || !note->isVisible(); }));
}
