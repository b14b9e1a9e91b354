/*
 * Runs both ends of the hand-over between two launches of the editor. The test process listens on
 * a local socket as the running editor, while a child process, a raw socket or a direct call to
 * openDocuments plays the later launch. Documents that arrive go from the instance's signal to the
 * application, which opens them or reports them missing. Both ends rely on this process's event
 * loop, so the waits here keep it turning. The socket path hangs on an environment variable that
 * must be set before the path is asked for.
 */
#include "../shellfixture.h"
#include "framework/windows/window.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/singleinstance.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <utility>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A socket file that nobody serves, as a crashed editor leaves it.
bool makeStaleSocket(const QString& path)
{
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that just fills sun_path is refused too, because the terminating zero, which comes
    // from the zeroed struct, needs the last byte.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the file that bind created, so the path stays behind
    // with no listener.
    if (fd >= 0)
        close(fd);
    return bound;
}

// Builds a message by hand: four bytes of head, the length in big-endian order, then the payload.
// The length is passed separately so that it can disagree with the payload. For example, "HTTP", 7
// and "/a/b.qv" give an honest length, leaving the header as the only thing wrong.
QByteArray frame(const QByteArray& head, quint32 length, const QByteArray& payload)
{
    QByteArray bytes = head;
    bytes.resize(4);
    bytes.resize(8);
    qToBigEndian<quint32>(length, bytes.data() + 4);
    return bytes + payload;
}
}

// This process is the running editor (with the fake card editor window); the
// real editor program, started beside it, is the second launch.
class SingleInstanceTest : public ShellTest {
protected:
    SingleInstanceTest()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        path = SingleInstance::defaultPath();
    }
    ~SingleInstanceTest() override { delete existingWindow<SplashWindow>(); }

    // Becomes the running editor and opens, as at start-up.
    void becomeRunningEditor()
    {
        // An empty document list asks only whether another editor answers; false means none did
        // and this instance now listens. The signal is connected before control returns to the
        // event loop, so no hand-over can arrive unheard.
        instance = std::make_unique<SingleInstance>(path);
        ASSERT_FALSE(instance->handOverOrListen({}));
        ASSERT_TRUE(instance->isListening());
        QObject::connect(instance.get(), &SingleInstance::documentsReceived, app.get(), &App::openDocuments);
        app->Event_Open();
    }

    // Starts the editor program with these arguments in the test's folder;
    // its exit code, or -1 when it did not end by itself.
    int secondLaunch(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        // Waiting through the spy runs the event loop, which this process needs to answer the
        // child. A blocking waitForFinished here would leave the second launch without a reply.
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(VIRIRIV_EDITOR), arguments);
        if (!finished.wait(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        // A crash also counts as -1, so it cannot pass for an ordinary exit code.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The second launch hands over a project named relative to its folder,
    // ends with 0, and this editor opens the project.
    void expectHandOverOpens(const QString& name, int cards)
    {
        const FolderItem project = projectFile(name, cards);
        EXPECT_EQ(secondLaunch({name}), 0);
        // The child may end before this process has opened the project, hence the wait. The name
        // was relative to the child's working folder, yet the opened path must equal the full one.
        ASSERT_TRUE(eventually([&] { return editor.open() && editor.project()->MyDocument.path() == project.path(); }));
        EXPECT_EQ(editor.project()->MyDocument.path(), project.path());
        EXPECT_EQ(editor.project()->Settings.numcards, cards);
    }

    // Declared before the instance, so it is destroyed after it: the socket's folder outlasts the
    // listener.
    QTemporaryDir runtime;
    QString path;
    std::unique_ptr<SingleInstance> instance;
};

class SingleInstanceLeftoverTest : public SingleInstanceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SingleInstanceLeftoverTest, ASecondLaunchHandsItsProjectToTheRunningEditor)
{
    if (GetParam()) {
        ASSERT_TRUE(makeStaleSocket(path));
    }
    // Binding to a path that already exists fails, so with the stale file in place this succeeds
    // only if the leftover is cleared first.
    becomeRunningEditor();
    // The user's own socket, in the user's runtime folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(path).permissions() & others, QFile::Permissions());
    expectHandOverOpens(QStringLiteral("My Game \u00e9.qvproj"), 3);
}

INSTANTIATE_TEST_SUITE_P(NothingOrAStaleSocketBefore, SingleInstanceLeftoverTest, ::testing::Bool());

TEST_F(SingleInstanceTest, GarbageIsRefusedAndTheEditorKeepsRunning)
{
    const QByteArray head = QByteArrayLiteral("QVod");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"wrong header", frame("HTTP", 7, "/a/b.qv")},
        {"length over the limit", frame(head, SingleInstance::maximumPayload + 1, "/a\0")},
        {"length of everything", frame(head, 0xffffffffu, "/a\0")},
        {"relative path", SingleInstance::encode({QStringLiteral("Game.qvproj")})},
        {"empty path", frame(head, 1, QByteArray(1, '\0'))},
        {"not UTF-8", frame(head, 4, QByteArray("/\xff\xfe\0", 4))},
        {"path without its ending zero", frame(head, 4, "/a/b")},
        {"bytes after the payload", SingleInstance::encode({QStringLiteral("/a/b.qvproj")}) + "more"},
    };
    becomeRunningEditor();
    // Counts deliveries across all the cases, so a single refused message that still got through
    // would show at the end.
    QSignalSpy received(instance.get(), &SingleInstance::documentsReceived);
    for (const auto& garbage : cases) {
        SCOPED_TRACE(garbage.what);
        QLocalSocket socket;
        QSignalSpy disconnected(&socket, &QLocalSocket::disconnected);
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(garbage.bytes);
        // Both ends live in this thread; the wait lets the instance read the bytes and drop the
        // connection.
        ASSERT_TRUE(disconnected.wait(10000));
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    EXPECT_EQ(received.count(), 0);
    EXPECT_FALSE(editor.open());
    expectHandOverOpens(QStringLiteral("Game.qvproj"), 2);
}

TEST_F(SingleInstanceTest, MissingDocumentsAreReportedTogetherAndMessagesNeverNest)
{
    becomeRunningEditor();
    QStringList missing;
    for (int i = 0; i < 30; ++i)
        missing.append(dir.filePath(QStringLiteral("gone %1.qvproj").arg(i)));
    // While a message is up (a modal dialog runs the event loop), more hand-overs come.
    int depth = 0;
    int deepest = 0;
    ScriptedDialogs::instance().setOnShow([&](const auto&) {
        deepest = std::max(deepest, ++depth);
        // Only the first message sends more, 10 names plus 5 repeats. Were the second message
        // shown inside the first, depth would reach 2.
        if (depth == 1 && ScriptedDialogs::instance().shown().size() == 1)
            app->openDocuments(missing.mid(20) + missing.mid(25));
        --depth;
    });
    // 23 entries with 3 repeats: the message must count 20, name 10 and sum up the other 10.
    app->openDocuments(missing.mid(0, 20) + missing.mid(0, 3));
    const bool shown = eventually([&] { return ScriptedDialogs::instance().shown().size() >= 2; });
    // The callback refers to locals of this test, so it is removed before an assertion can return.
    ScriptedDialogs::instance().setOnShow({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 2u);
    const QStringList texts = ScriptedDialogs::instance().texts();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("20 documents could not be found."))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("and 10 more."))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("10 documents could not be found."))) << texts[1].toStdString();
    EXPECT_FALSE(editor.open());

    ScriptedDialogs::instance().reset();
    app->openDocuments({missing[0]});
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{QStringLiteral("The document \"gone 0.qvproj\" could not be found.")});
}

TEST_F(SingleInstanceTest, SlowLaunchesAreCutOffAndTheEditorServesTheNextOne)
{
    const auto timeout = std::exchange(SingleInstance::clientTimeout, std::chrono::milliseconds(200));
    becomeRunningEditor();
    std::vector<std::unique_ptr<QLocalSocket>> slow;
    // Four connections more than the limit, so both the crowded-out and the merely silent ones
    // must end up disconnected.
    for (int i = 0; i < SingleInstance::maximumClients + 4; ++i) {
        slow.push_back(std::make_unique<QLocalSocket>());
        slow.back()->connectToServer(path);
        ASSERT_TRUE(slow.back()->waitForConnected(5000));
        // Half a header, and nothing more.
        slow.back()->write("QVo");
        slow.back()->flush();
    }
    const bool allCut = eventually([&] {
        return std::all_of(slow.begin(), slow.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
    });
    // The timeout is shared by the whole process, so it is restored before the result is asserted.
    SingleInstance::clientTimeout = timeout;
    ASSERT_TRUE(allCut);
    EXPECT_TRUE(instance->isListening());
    expectHandOverOpens(QStringLiteral("Game.qvproj"), 2);
}

TEST_F(SingleInstanceTest, TheEditorListensAgainAfterItRanOutOfHandles)
{
    becomeRunningEditor();
    // A hand-over first, while handles are plenty: the sanitizer checks the
    // types of what takes part in one once, and a check it has not made yet
    // needs a handle of its own.
    expectHandOverOpens(QStringLiteral("Before.qvproj"), 1);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit low = original;
    // Only the soft limit is lowered, which keeps the filling loop short and lets the old value be
    // set again afterwards.
    low.rlim_cur = std::min<rlim_t>(original.rlim_cur, 1024);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // Every handle taken but one, which the connecting launch takes: the
    // editor has none left to accept it with.
    std::vector<int> taken;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    ASSERT_FALSE(taken.empty());
    close(taken.back());
    taken.pop_back();
    QLocalSocket launch;
    launch.connectToServer(path);
    const bool stopped = eventually([&] { return !instance->isListening(); });
    // Handles and limit are given back before the assertion, since a failure would otherwise leave
    // later tests without any.
    for (int fd : taken)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &original);
    ASSERT_TRUE(stopped);
    // Nothing here restarts the instance; it has to resume listening by itself once handles are
    // free.
    ASSERT_TRUE(eventually([&] { return instance->isListening(); }));
    expectHandOverOpens(QStringLiteral("Game.qvproj"), 2);
}
