#include "editorprogram.h"
#include "framework/files/binarystream.h"
#include "model/files/projectwriter.h"
#include "model/project/project.h"
#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// The editor program on the X server, Ctrl+R held down in a running game as
// the key's repeats come: each Restart Game ends the run, whose closing script
// takes its time, and the new run starts only once that script has ended.
namespace {

// The property of the window as the X server holds it, or nothing.
QByteArray property(xcb_connection_t* connection, quint64 window, const char* name)
{
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    QByteArray value;
    if (atom) {
        const xcb_get_property_cookie_t asked =
            xcb_get_property(connection, 0, xcb_window_t(window), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, asked, nullptr);
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        free(reply);
    }
    free(atom);
    return value;
}

// The top-level windows of the process that show, with a title of that
// ending, front first; asked of the X server.
QStringList windowsOf(qint64 pid, const QString& titleEnd)
{
    QStringList shown;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        for (quint64 window : XWindows::stackedFrontToBack()) {
            const QByteArray owner = property(connection, window, "_NET_WM_PID");
            const QString title = QString::fromUtf8(property(connection, window, "WM_NAME"));
            const QString id = QString::number(window);
            if (owner.size() == 4 && *reinterpret_cast<const quint32*>(owner.constData()) == quint32(pid) &&
                title.endsWith(titleEnd) && XWindows::viewable(id))
                shown << id;
        }
    }
    xcb_disconnect(connection);
    return shown;
}

QByteArray script(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
    return text;
}

// Open Game counts the runs in runs.txt and leaves nested.txt when it finds a
// Close Game still under way; Close Game marks itself with closing.txt and
// waits, a tick at a time, until release.txt is there.
bool writeGame(const QString& path)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Cards.append(std::make_shared<QVCard>());
    project.GlobalScripts.resize(Project::GlobalEventCount);
    project.GlobalScripts[0] = script({"IF FILEEXISTS(\"closing.txt\") = 1 THEN",
                                       "  OPENOUTFILE 3, \"nested.txt\"",
                                       "  CLOSEOUTFILE 3",
                                       "END IF",
                                       "LET n = 0",
                                       "IF FILEEXISTS(\"runs.txt\") = 1 THEN",
                                       "  OPENINFILE 1, \"runs.txt\"",
                                       "  LET n = VAL(FILEREADLINE$(1))",
                                       "  CLOSEINFILE 1",
                                       "END IF",
                                       "OPENOUTFILE 2, \"runs.txt\"",
                                       "FILEWRITELINE 2, STR$(n + 1)",
                                       "CLOSEOUTFILE 2"});
    project.GlobalScripts[1] = script({"OPENOUTFILE 1, \"closing.txt\"",
                                       "CLOSEOUTFILE 1",
                                       "FOR i = 1 TO 1000000",
                                       "  IF FILEEXISTS(\"release.txt\") = 1 THEN EXIT",
                                       "  WAIT 1",
                                       "NEXT",
                                       "DELETEFILE \"closing.txt\""});
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size();
}

} // namespace

// Ctrl+R runs the game; Ctrl+R in the game restarts it, and while the ending
// run's Close Game waits, a burst of Ctrl+R presses comes (a held key's
// repeats). No run starts inside that Close Game, however many presses reach
// the run's windows: the next run's Open Game never finds it under way. Once
// it has ended, the game runs again, from its start card.
TEST(RestartRepeatsTest, ARestartWaitsUntilTheEndingRunsScriptsHaveReturned)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    const QString project = home.filePath(QStringLiteral("game.qvproj"));
    ASSERT_TRUE(writeGame(project));
    const auto exists = [&](const char* name) { return QFile::exists(home.filePath(QString::fromLatin1(name))); };
    const auto runs = [&] {
        QFile file(home.filePath(QStringLiteral("runs.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    };

    QProcess editor;
    startEditorProgram(editor, home, {project});
    ASSERT_TRUE(editor.waitForStarted());
    const qint64 pid = editor.processId();
    const auto stop = qScopeGuard([&] {
        editor.kill();
        editor.waitForFinished();
    });

    const QString title = QStringLiteral(" - Card 1");
    QString card;
    ASSERT_TRUE(eventually([&] {
        card = windowsOf(pid, title).value(0);
        return !card.isEmpty();
    }));
    ASSERT_TRUE(XInput::focus(card));
    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
    QString game;
    ASSERT_TRUE(eventually([&] {
        const QStringList shown = windowsOf(pid, title);
        game = shown.size() == 1 && shown.first() != card ? shown.first() : QString();
        return !game.isEmpty() && runs() == 1;
    }));
    ASSERT_TRUE(XInput::focus(game));

    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
    ASSERT_TRUE(eventually([&] { return exists("closing.txt"); }));
    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("10"),
                                 QStringLiteral("--repeat"), QStringLiteral("30"), QStringLiteral("ctrl+r")}));
    QFile release(home.filePath(QStringLiteral("release.txt")));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();

    EXPECT_TRUE(eventually([&] {
        const QStringList shown = windowsOf(pid, title);
        return runs() >= 2 && !exists("closing.txt") && shown.size() == 1 && shown.first() != card;
    })) << "runs " << runs();
    EXPECT_FALSE(exists("nested.txt"));
}
