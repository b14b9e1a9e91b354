#include "framework/core/framework.h"
#include "framework/windows/progresswindow.h"
#include "media/sounds/importprogress.h"
#include "model/project/projectdocument.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/scripteddialogs.h"
#include "support/xinput.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ImportKeysTest = StartedEditorTest;

// The window that has the keyboard, as the X server says.
QString focusedWindow()
{
    const std::optional<QByteArray> focused = XInput::xdotoolOutput({QStringLiteral("getwindowfocus")});
    return focused ? QString::fromLatin1(focused->trimmed()) : QString();
}

// One turn of an import's loop: the copy works on its thread while this one
// shows how far it has come and lets the event loop run without input.
void importTurn(ImportProgress& progress)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    progress.show(500);
    Framework::yield();
}

} // namespace

// Ctrl+Q typed while a long sound import shows its Status window: the Status
// window leaves the keyboard with the card window, and once the import has
// ended the key reaches it and asks to save the changed project, as a quit
// does (answered Cancel here, so the editor stays).
TEST_F(ImportKeysTest, CtrlQTypedDuringAnImportAsksToSaveOnceItHasEnded)
{
    QTemporaryDir folder;
    MainWin* card = openSaved(*smallProject(2), folder.filePath(QStringLiteral("Imports.qvproj")));
    ASSERT_NE(card, nullptr);
    card->document().setChanged(true);
    ASSERT_TRUE(exposed(card));
    const QString cardWindow = QString::number(card->winId());
    ASSERT_TRUE(XInput::focus(cardWindow));
    ScriptedDialogs::instance().reset();
    ScriptedDialogs::instance().answer(QStringLiteral("Cancel"));
    {
        ImportProgress progress(QStringLiteral("An hour.ac3"));
        const QDeadlineTimer limit(30000);
        ProgressWindow* status = nullptr;
        while (!limit.hasExpired() && !(status && XInput::viewable(QString::number(status->winId())))) {
            importTurn(progress);
            status = existingWindow<ProgressWindow>();
        }
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(focusedWindow().toStdString(), cardWindow.toStdString());
        ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
        for (int turn = 0; turn < 50; ++turn)
            importTurn(progress);
        EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
    }
    EXPECT_TRUE(eventually([] {
        return ScriptedDialogs::instance().texts().value(0).startsWith(QStringLiteral("Do you want to save"));
    })) << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(existingWindow<MainWin>(), nullptr);
}
