#include "editorprogram.h"
#include "framework/files/binarystream.h"
#include "model/project/project.h"
#include "model/files/projectwriter.h"
#include "support/eventually.h"
#include "support/xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The editor program itself on the X server, started with a project on its
// command line beside a damaged preferences file, and driven by real keys.
namespace {

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

using XWindows::windowsOf;

// Whether one of them is the size of the splash window.
bool splashAmong(const QStringList& windows)
{
    for (const QString& window : windows) {
        if (XWindows::geometry(window).size() == QSize(543, 188))
            return true;
    }
    return false;
}

// Whether the window has the keyboard focus of the X server.
bool focused(const QString& window)
{
    return XWindows::focusedWindow() == window;
}

} // namespace

// The preferences note comes first and the project alone after it: no splash
// window stands beside the project for Return to press its New Project.
TEST(DamagedPreferencesTest, TheNoteThenTheProjectAloneAndReturnDoesNoHarm)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    QFile preferences(home.filePath(QStringLiteral("config/Viririv Preferences")));
    // The version, and nothing of what follows it.
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly) && preferences.write("\x01", 1) == 1);
    preferences.close();
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Cards.append(std::make_shared<QVCard>());
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(home.filePath(QStringLiteral("game.qvproj")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size());
    file.close();

    QProcess editor;
    QSignalSpy finished(&editor, &QProcess::finished);
    startEditorProgram(editor, home, {file.fileName()});
    ASSERT_TRUE(editor.waitForStarted());
    const qint64 pid = editor.processId();

    // The note, the only window, takes Return.
    ASSERT_TRUE(eventually([&] {
        const QStringList note = windowsOf(pid);
        return note.size() == 1 && focused(note.first());
    }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    // The project's window shows and takes the keyboard: keys sent before
    // then go to no window of the editor's.
    ASSERT_TRUE(eventually([&] {
        const QStringList card = windowsOf(pid, QStringLiteral("^game[.]qvproj - Card 1$"));
        return !card.isEmpty() && focused(card.first());
    }));
    EXPECT_FALSE(splashAmong(windowsOf(pid)));

    // Twice more, then Quit: the keys come in this order, and the editor ends
    // by its own quit.
    for (const char* key : {"Return", "Return", "ctrl+q"})
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(key)}));
    const bool ended = finished.wait(60000);
    if (!ended) {
        editor.kill();
        editor.waitForFinished();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
}
