// Socket events of a real game window run the game's own scripts.
#include "framework/playback/soundplayer.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "player/net/gamenetwork.h"
#include "player/game/gamewindow.h"
#include "player/net/qvsocketgroup.h"
#include "player/net/socketframe.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "support/eventually.h"
#include "support/silentsoundplayer.h"
#include "support/openwindow.h"
#include "../startedgame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Slot in a card's Scripts for the script run on opening; the tests listen from there, so the
// start of the game itself sets up the group.
constexpr int kOpenCard = 0;

class GameWindowSockets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any window exists, so that the game gets silent players; TearDown clears the
        // factory last, after the window is gone.
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        project->Settings.WindowSize = 1;
        auto card = std::make_shared<QVCard>();
        card->BGColor = QColor(255, 255, 255);
        project->Cards.append(card);
        project->Settings.numcards = 1;
    }

    void TearDown() override
    {
        // A test may have closed the window already, in which case there is nothing to delete;
        // otherwise the run is marked as over before its window goes.
        if (GameWindow* open = existingWindow<GameWindow>()) {
            open->session().state.Running = false;
            delete open;
        }
        // Objects given to deleteLater are destroyed here rather than during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoundPlayer::setFactory({});
    }

    // Compiles the scripts as they stand at this call, so a test must fill them in first. The
    // tables are kept in program as well, because number() and text() look names up in them.
    GameWindow* start()
    {
        auto tables = std::make_shared<CompiledTables>();
        CompileOptions options;
        options.keepLineNumbers = true;
        ProjectCompiler compiler;
        CompileProgress noProgress;
        EXPECT_TRUE(compiler.CompileScripts(*project, *tables, options, noProgress).compiled);
        program = tables;
        GameSetup setup;
        setup.project = project;
        setup.program = tables;
        window = startedGame(setup, 1);
        return window;
    }

    double number(const char* name) const { return window->session().state.Variables.NumberVariables.at(index(program->NumVarNames(), name)); }
    QByteArray text(const char* name) const { return window->session().state.Variables.StringVariables.at(index(program->StrVarNames(), name)); }

    ProjectPtr project = std::make_shared<Project>();
    std::shared_ptr<CompiledTables> program;
    // Becomes null by itself when the window is destroyed, which closing it may bring about.
    QPointer<GameWindow> window;

private:
    // A name's position in the table is also the position of its value. An unknown name fails the
    // test and gives SIZE_MAX, which is no element's index.
    static size_t index(const std::vector<QByteArray>& names, const char* name)
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        ADD_FAILURE() << "no variable " << name;
        return SIZE_MAX;
    }
};

TEST_F(GameWindowSockets, SocketEventsRunTheCardScriptThenTheGlobalScript)
{
    quint16 port = 0;
    {
        // Listening without a port makes the system pick a free one; the probe closes at the end
        // of the block so that the game can listen on it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    project->Cards[1]->Scripts[kOpenCard] = "LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QByteArray::number(port) + ")";
    project->Cards[1]->Scripts[GameNetwork::ConnectedEvent] = "LET order$ = order$ + \"c\" + STR$(SOCKETID)";
    project->Cards[1]->Scripts[GameNetwork::ReceivedEvent] = "LET order$ = order$ + \"r\" + SOCKETCMD$ + SOCKETDATA$";
    // The carriage return separates two script lines. The reply goes out after "g" is stored, so
    // once the peer has it, order$ is complete.
    project->GlobalScripts[GameNetwork::ReceivedEvent] = "LET order$ = order$ + \"g\"\rSOCKETSENDCMD SOCKETID, \"re\", \"ply\"";
    project->Cards[1]->Scripts[GameNetwork::ErrorEvent] = "LET order$ = order$ + \"e\" + STR$(SOCKETERROR)";
    ASSERT_NE(start(), nullptr);
    // The peer may connect only once the Open Card script has made the group.
    ASSERT_TRUE(eventually([&] { return window->session().state.Network.SocketGroups().size() == 1; }));

    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    peer.write(SocketFrame::Encode("id", "data"));
    QByteArray reply;
    ASSERT_TRUE(eventually([&] {
        // TCP may deliver the frame in pieces, so the reply is gathered over several polls.
        reply += peer.readAll();
        return reply == SocketFrame::Encode("re", "ply");
    }));
    // "c" and socket id 5 on connecting, "r" with command "id" and data "data" from the card, then
    // "g" from the global script.
    EXPECT_EQ(text("order$"), "c5riddatag");

    // Closing the window stops the group and closes its sockets.
    QPointer<QVSocketGroup> group = window->session().state.Network.SocketGroups()[0].data();
    window->close();
    EXPECT_TRUE(eventually([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    // The group may be destroyed already or merely stopped; either will do.
    EXPECT_TRUE(!group || !group->isListening());
}

TEST_F(GameWindowSockets, ScriptsThatWaitGetEveryCommandBeforeThePeerIsGone)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    project->Cards[1]->Scripts[kOpenCard] = "LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QByteArray::number(port) + ")";
    // The wait comes before SOCKETCMD$ is read, so later commands and the disconnect can arrive
    // while a script sleeps; each script must still see its own command.
    project->Cards[1]->Scripts[GameNetwork::ReceivedEvent] = "WAIT 1\rLET order$ = order$ + SOCKETCMD$ + \",\"";
    project->Cards[1]->Scripts[GameNetwork::ErrorEvent] = "LET order$ = order$ + \"e\" + STR$(SOCKETERROR)";
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return window->session().state.Network.SocketGroups().size() == 1; }));

    constexpr int Commands = 40;
    QByteArray expected;
    QByteArray stream;
    for (int i = 0; i < Commands; ++i) {
        stream += SocketFrame::Encode(QByteArray::number(i), "x");
        expected += QByteArray::number(i) + ",";
    }
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    peer.write(stream);
    // Qt sends what is still buffered before it disconnects, so the whole stream goes out.
    peer.disconnectFromHost();
    // The commands are digits and commas, so an "e" can come only from the error script.
    ASSERT_TRUE(eventually([&] { return text("order$").contains('e'); }));
    // "0,1," and so on to "39,", then the error: nothing lost, repeated or out of order, and the
    // error last.
    EXPECT_EQ(text("order$"), expected + "e102");
    EXPECT_TRUE(window->session().state.Running);
    EXPECT_FALSE(window->session().state.Network.socket(4));
}

} // namespace
