/*
 * Runs the socket statements against real TCP connections on the local machine and checks the
 * events that the scripts would get. The network's RunScripts hook is replaced by a recorder that
 * copies the socket fields of the game state into a list, and tests run the event loop through
 * eventually until the expected events are there. Scripts number sockets from 1 while the
 * network's socket() counts from 0, so number 5 is looked up as 4. Frame time-outs follow a clock
 * moved by hand, except in one test that uses the real one.
 */
#include "interpreterfixture.h"
#include "player/net/ezprotocol.h"
#include "player/net/gamenetwork.h"
#include "player/net/qvsocketgroup.h"
#include "player/net/socketerrorcodes.h"
#include "player/net/socketframe.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// A setting of the socket layer, changed for one test.
template <typename T>
class Changed
{
public:
    // Puts the value in and keeps the old one. The destructor restores it even when a failed
    // ASSERT leaves the test early, which matters because these settings are shared by the tests
    // that follow.
    Changed(T& setting, T value) : setting_(setting), old_(std::exchange(setting, value)) {}
    ~Changed() { setting_ = old_; }

private:
    T& setting_;
    T old_;
};

// True for an empty list too, so callers fill it first.
bool allClosed(const std::vector<std::unique_ptr<QTcpSocket>>& peers)
{
    return std::all_of(peers.begin(), peers.end(),
                       [](const auto& peer) { return peer->state() == QAbstractSocket::UnconnectedState; });
}

class GameSocketsTest : public InterpreterFixture
{
protected:
    // A copy of what a script could read at that moment. The state holds one set of these fields,
    // which the next event overwrites.
    struct Event {
        int32_t event;
        int32_t socket;
        QByteArray id;
        QByteArray data;
        int32_t error;
    };

    GameSocketsTest()
    {
        // The scripted dialogs are one shared instance, so texts shown in an earlier test are
        // dropped here.
        ScriptedDialogs::instance().reset();
        state.Network.Now = [this] { return now; };
        state.Network.RunScripts = [this](int32_t event) {
            // The event is recorded before the handler runs, so it counts even if the handler
            // kills the socket. The handler gets a reference into the vector: one that lets
            // further events arrive must read its argument first, because a push may move the
            // elements.
            events.push_back({event, state.SocketID, state.SocketCmdID, state.SocketCmdDATA, state.SocketError});
            if (onEvent)
                onEvent(events.back());
        };
    }
    // The state belongs to the base class and is destroyed after the members declared here.
    // Emptying the network now means that no socket can call the recorder once events and onEvent
    // are gone.
    ~GameSocketsTest() override { clearNetwork(); }

    // Kills the single sockets first, then the groups. It also serves between the rounds of a
    // table, where a leftover socket or group would make the next script fail for the wrong
    // reason.
    void clearNetwork()
    {
        for (int32_t i = 0; i < GameNetwork::SocketCount; ++i) {
            if (state.Network.socket(i))
                state.Network.KillSocket(i);
        }
        // RemoveGroup shortens the list being read, so the loop takes the front one each time
        // instead of iterating.
        while (!state.Network.SocketGroups().empty())
            state.Network.RemoveGroup(state.Network.SocketGroups().front());
    }

    // A port that nothing listens on just now.
    static quint16 freePort()
    {
        // The system picks the port, and the probe's destructor closes it again on return.
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
        return probe.serverPort();
    }

    // Copies the events of one kind in the order they came, so the result stays valid while more
    // arrive.
    std::vector<Event> of(int32_t event) const
    {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.event == event)
                found.push_back(e);
        }
        return found;
    }
    size_t count(int32_t event) const { return of(event).size(); }

    // A client that connects to the port, and waits for the group's Connected event.
    std::unique_ptr<QTcpSocket> client(quint16 port, int32_t expectedNumber)
    {
        auto socket = std::make_unique<QTcpSocket>();
        // Counted before connecting, so that the wait is for a new event and not satisfied by an
        // earlier peer's.
        const size_t before = count(GameNetwork::ConnectedEvent);
        socket->connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(eventually([&] { return count(GameNetwork::ConnectedEvent) > before; }));
        // Guards back(), which must not be called on an empty list when the wait has failed.
        if (count(GameNetwork::ConnectedEvent) > before) {
            EXPECT_EQ(of(GameNetwork::ConnectedEvent).back().socket, expectedNumber);
        }
        return socket;
    }

    QByteArray script(const QString& text) const { return text.toUtf8(); }

    // Moves the sockets' clock on and lets them look at their frames' time.
    void wait(std::chrono::seconds time)
    {
        // Nothing sleeps: the check runs at once with the moved time, so half a minute passes in
        // an instant.
        now += time;
        state.Network.CheckFrameTimes();
    }

    // The sockets' clock, moved by hand.
    GameNetwork::Clock::time_point now;
    std::vector<Event> events;
    std::function<void(const Event&)> onEvent;
};

TEST_F(GameSocketsTest, ReportsTheErrorsOfTheSocketStatementsAndFunctions)
{
    const QString port = QString::number(freePort());
    const QString range = QStringLiteral("Invalid socket group range.");
    // Socket numbers run from 1 to 100. A group needs a first number below its last, so 5 to 5 and
    // 10 to 5 are both refused. Groups 1 to 5 and 5 to 8 conflict because they share 5, and an
    // existing socket 15 blocks 11 to 20. KILLSOCKETGROUP must name the exact range: 1 to 4 does
    // not match the group 1 to 5.
    const struct {
        QString script;
        QString message;
    } cases[] = {
        {"CREATESOCKET 0", "Invalid socket number: 0"},
        {"CREATESOCKET 101", "Invalid socket number: 101"},
        {"CREATESOCKET 0.5", "Invalid socket number: 0.5"},
        {"CONNECTSOCKET 3, \"127.0.0.1\", 1", "Tried to access uninitialized socket ID \"3\"."},
        {"SOCKETSENDCMD 3, \"a\", \"b\"", "Tried to access uninitialized socket ID \"3\"."},
        {"CLOSESOCKET 3", "Tried to access uninitialized socket ID \"3\"."},
        {"KILLSOCKET 3", "Tried to access uninitialized socket ID \"3\"."},
        {"SOCKETWRITE 3, \"x\"", "Tried to access uninitialized socket ID \"3\"."},
        {"LET s$ = SOCKETLISTEN$(3, 5000)", "Tried to access uninitialized socket ID \"3\"."},
        {"LET s$ = SOCKETLISTEN$(101, 5000)", "Invalid socket number: 101"},
        {"LET n = SOCKETCONNECTED(3)", "Socket doesn't exist: 3"},
        {"LET n = SOCKETEXISTS(0)", "Invalid socket number: 0"},
        {"CREATESOCKET 1\rSOCKETWRITE 1, \"x\"", "Can't write to command sockets."},
        {"CREATESOCKET 1, 2\rSOCKETWRITE 1, \"x\"", "Can't write to command sockets."},
        {"CREATESOCKET 1, 1\rSOCKETSENDCMD 1, \"a\", \"b\"", "Can't send commands to direct sockets."},
        {"LET s$ = SOCKETGROUPLISTEN$(0, 10, " + port + ")", range},
        {"LET s$ = SOCKETGROUPLISTEN$(10, 101, " + port + ")", range},
        {"LET s$ = SOCKETGROUPLISTEN$(5, 5, " + port + ")", range},
        {"LET s$ = SOCKETGROUPLISTEN$(10, 5, " + port + ")", range},
        {"LET s$ = SOCKETGROUPLISTEN$(1, 10, 80)", "Invalid port number: 80"},
        {"LET s$ = SOCKETGROUPLISTEN$(1, 10, 65536)", "Invalid port number: 65536"},
        {"LET s$ = SOCKETGROUPLISTEN$(1, 5, " + port + ")\rLET t$ = SOCKETGROUPLISTEN$(5, 8, " + port + ")",
         "New socket group conflicts with existing group."},
        {"CREATESOCKET 15\rLET s$ = SOCKETGROUPLISTEN$(11, 20, " + port + ")",
         "Socket group members must not exist already."},
        {"LET s$ = SOCKETGROUPLISTEN$(1, 5, " + port + ")\rKILLSOCKETGROUP 1, 5\rKILLSOCKETGROUP 1, 5", range},
        {"LET s$ = SOCKETGROUPLISTEN$(1, 5, " + port + ")\rKILLSOCKETGROUP 1, 4", range},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        // Some rows leave a socket or a group behind, so every round starts from an empty network.
        clearNetwork();
        host.errors.clear();
        run(script(c.script + "\rLET after = 1"));
        ASSERT_EQ(messages(), std::vector<QString>{c.message});
        EXPECT_EQ(host.errors[0].line, c.script.count('\r') + 1);
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(GameSocketsTest, SocketsAndGroupsComeAndGoAsScriptsSay)
{
    const QString port = QString::number(freePort());
    // CLOSESOCKET leaves the socket in place but unconnected, so b is 1 and c is 0; only
    // KILLSOCKET removes it. The number 100.5 is truncated and makes socket 100, the highest
    // allowed.
    run(script("CREATESOCKET 5\rLET a = SOCKETEXISTS(5)\rCLOSESOCKET 5\rLET b = SOCKETEXISTS(5)\r"
               "LET c = SOCKETCONNECTED(5)\rKILLSOCKET 5\rLET d = SOCKETEXISTS(5)\r"
               "CREATESOCKET 100.5\rLET e = SOCKETEXISTS(100)\rCREATESOCKET 1, 1\rLET f = SOCKETEXISTS(1)"));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(number("a"), 1);
    EXPECT_EQ(number("b"), 1);
    EXPECT_EQ(number("c"), 0);
    EXPECT_EQ(number("d"), 0);
    EXPECT_EQ(number("e"), 1);
    ASSERT_TRUE(state.Network.socket(0));
    // The second argument of CREATESOCKET, 1, makes a direct socket. Replacing it below without
    // that argument gives a command socket again.
    EXPECT_TRUE(state.Network.socket(0)->rawSocket);

    // CREATESOCKET over a socket closes the one it replaces.
    QPointer<EZprotocol> old = state.Network.socket(0);
    run("CREATESOCKET 1");
    // The old object is deleted later from the event loop, so the test waits for the guarded
    // pointer to become null.
    EXPECT_TRUE(eventually([&] { return old.isNull(); }));
    EXPECT_FALSE(state.Network.socket(0)->rawSocket);
    clearNetwork();

    // Socket 3 is created inside the range of the listening group 1 to 5, which is allowed in this
    // order. Killing the group then takes the socket with it, while the group 6 to 10 stays.
    run(script("LET a$ = SOCKETGROUPLISTEN$(6, 10, " + port + ")\rLET b$ = SOCKETGROUPLISTEN$(1, 5, "
               + QString::number(freePort()) + ")\rCREATESOCKET 3\rKILLSOCKETGROUP 1, 5\rLET e = SOCKETEXISTS(3)"));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(text("a$").isEmpty());
    EXPECT_EQ(number("e"), 0);
    ASSERT_EQ(state.Network.SocketGroups().size(), 1u);
    // Groups keep their range counted from 0, so 6 to 10 is stored as 5 to 9.
    EXPECT_EQ(state.Network.SocketGroups()[0]->beginid, 5);
    EXPECT_EQ(state.Network.SocketGroups()[0]->endid, 9);
    EXPECT_TRUE(state.Network.SocketGroups()[0]->isListening());
}

TEST_F(GameSocketsTest, AGroupNumbersItsPeersAndReusesANumberAfterAnError)
{
    const quint16 port = freePort();
    // Four numbers, 5 to 8, so the group is full with four peers.
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QString::number(port) + ")"));
    ASSERT_TRUE(host.errors.empty());
    auto first = client(port, 5);
    auto second = client(port, 6);
    auto third = client(port, 7);

    second->disconnectFromHost();
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].socket, 6);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::PeerClosed);
    // Number 6 is free as soon as its error has been reported.
    EXPECT_FALSE(state.Network.socket(5));

    // The lowest free number is given out first: the new peer gets 6, though 8 has not been used
    // yet.
    auto fourth = client(port, 6);
    auto fifth = client(port, 8);
    // The range is full: the next peer is turned away at once.
    QTcpSocket turnedAway;
    turnedAway.connectToHost(QHostAddress::LocalHost, port);
    // This frame must never reach a script. The single Received event checked at the end belongs
    // to the peer that came after it.
    turnedAway.write(SocketFrame::Encode("late", "x"));
    ASSERT_TRUE(eventually([&] { return turnedAway.state() == QAbstractSocket::UnconnectedState; }));
    first->disconnectFromHost();
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 2; }));
    // The freed number 5 must work fully for its new peer, so a command is sent through it as
    // well.
    auto sixth = client(port, 5);
    sixth->write(SocketFrame::Encode("next", "x"));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].socket, 5);
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].id, "next");
}

TEST_F(GameSocketsTest, CommandsTravelBetweenTwoSocketsOfTheGame)
{
    const QString port = QString::number(freePort());
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + port + ")\rCREATESOCKET 1\rCONNECTSOCKET 1, \"127.0.0.1\", "
               + port));
    ASSERT_TRUE(host.errors.empty());
    // Two events, because the group's member and the connecting socket each report their own end.
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ConnectedEvent) == 2; }));
    // Sent by socket 1 and received by number 5, the member that the group made for it.
    run("LET up = SOCKETCONNECTED(1)\rSOCKETSENDCMD 1, \"A\", \"hello\"");
    EXPECT_EQ(number("up"), 1);
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    const Event got = of(GameNetwork::ReceivedEvent)[0];
    EXPECT_EQ(got.socket, 5);
    EXPECT_EQ(got.id, "A");
    EXPECT_EQ(got.data, "hello");

    // An empty id leaves the last id as it was.
    run("SOCKETSENDCMD 5, \"\", \"back\"");
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 2; }));
    const Event back = of(GameNetwork::ReceivedEvent)[1];
    EXPECT_EQ(back.socket, 1);
    EXPECT_EQ(back.id, "A");
    EXPECT_EQ(back.data, "back");
}

TEST_F(GameSocketsTest, EveryByteValueSurvivesADirectSocket)
{
    // Holds each byte value once, including zero and those above 127, which text handling could
    // cut short or convert.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const quint16 port = freePort();
    // The fourth argument makes the group's members direct sockets, which pass bytes on without
    // frames.
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QString::number(port) + ", 1)"));
    auto peer = client(port, 5);
    ASSERT_TRUE(state.Network.socket(4)->rawSocket);

    peer->write(all);
    QByteArray received;
    ASSERT_TRUE(eventually([&] {
        // TCP may deliver the bytes in pieces of any size. Each poll joins the events from the
        // start again, so the text is cleared first or pieces would be counted twice.
        received.clear();
        for (const Event& e : of(GameNetwork::ReceivedEvent))
            received += e.data;
        return received.size() >= all.size();
    }));
    EXPECT_EQ(received, all);
    // Direct sockets have no commands, so the id stays empty.
    for (const Event& e : of(GameNetwork::ReceivedEvent))
        EXPECT_EQ(e.id, "");

    // Compiling and executing are separate steps here, so that s$ can be filled with raw bytes in
    // between.
    const uint32_t number = compile("SOCKETWRITE 5, s$");
    state.Variables.StringVariables[0] = all;
    interpreter->ExecuteScript(number, CardLocation, nullptr);
    EXPECT_TRUE(host.errors.empty());
    QByteArray echoed;
    ASSERT_TRUE(eventually([&] {
        // Here the pieces are added up, because readAll takes them out of the peer's buffer.
        echoed += peer->readAll();
        return echoed.size() >= all.size();
    }));
    EXPECT_EQ(echoed, all);
}

TEST_F(GameSocketsTest, APeerThatBreaksTheFrameRulesIsCutOffWithASocketError)
{
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QString::number(port) + ")"));
    // Both frames break the rules only in an announced length, -1 in one and 99999999 in the
    // other. The marker is a literal of its own because a hex escape would otherwise swallow the
    // digits after it.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"negative length", QByteArray("\xFC" "002001" "-1" "0")},
        {"oversized frame", QByteArray("\xFC" "008001" "99999999" "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto peer = client(port, 5);
        // A good frame goes out just before the bad bytes. It must still be delivered, so each
        // round expects one Received event besides the error.
        peer->write(SocketFrame::Encode("ok", "1") + c.bytes);
        ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 1; }));
        EXPECT_EQ(count(GameNetwork::ReceivedEvent), 1u);
        EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::BadFrame);
        // The number is freed, which also lets the next round's peer get 5 again.
        EXPECT_FALSE(state.Network.socket(4));
        EXPECT_TRUE(eventually([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    }
}

TEST_F(GameSocketsTest, ASocketKilledInItsOwnReceivedScriptIsNotTouchedAgain)
{
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QString::number(port) + ")"));
    auto peer = client(port, 5);
    QPointer<EZprotocol> member = state.Network.socket(4);
    // The handler plays a script that kills the very socket whose data is being handed out.
    onEvent = [&](const Event& e) {
        if (e.event == GameNetwork::ReceivedEvent)
            run("KILLSOCKET 5");
    };
    // Both frames go out in one write, so the second may already be in the socket's buffer when
    // the first one's script kills it. Frame b must not be delivered then.
    peer->write(SocketFrame::Encode("a", "1") + SocketFrame::Encode("b", "2"));
    // The guarded pointer turns null when the object is really deleted, which must wait until the
    // socket's own code has returned.
    ASSERT_TRUE(eventually([&] { return member.isNull(); }));
    EXPECT_EQ(count(GameNetwork::ReceivedEvent), 1u);
    EXPECT_EQ(count(GameNetwork::ErrorEvent), 0u);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(GameSocketsTest, AThousandPeersComeAndGoThroughOneGroup)
{
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(1, 100, " + QString::number(port) + ")"));
    ASSERT_TRUE(host.errors.empty());
    // Twenty waves of 50 peers share 100 numbers, so the later waves can connect only if the
    // earlier numbers were freed.
    constexpr int Peers = 1000;
    constexpr int Wave = 50;
    // Counts by id, so that both a lost and a repeated command show up.
    std::map<QByteArray, int> arrivals;
    onEvent = [&](const Event& e) {
        if (e.event == GameNetwork::ReceivedEvent)
            ++arrivals[e.id];
    };
    for (int start = 0; start < Peers; start += Wave) {
        std::vector<std::unique_ptr<QTcpSocket>> wave;
        for (int i = start; i < start + Wave; ++i) {
            auto peer = std::make_unique<QTcpSocket>();
            QTcpSocket* raw = peer.get();
            // Written once connected, then closed when it has gone out.
            QObject::connect(raw, &QTcpSocket::connected, raw, [raw] { raw->disconnectFromHost(); });
            peer->connectToHost(QHostAddress::LocalHost, port);
            // Qt buffers what is written before the connection stands, and disconnectFromHost
            // sends the buffer before it closes. Each peer therefore delivers its one command and
            // then leaves.
            peer->write(SocketFrame::Encode(QByteArray::number(i), "payload"));
            wave.push_back(std::move(peer));
        }
        // The error count runs over all waves: the wave that starts at 50 waits for 100 errors in
        // total. Only then are its sockets destroyed.
        ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == size_t(start + Wave); }))
            << "wave from " << start << ": " << count(GameNetwork::ErrorEvent) << " errors";
    }
    EXPECT_EQ(arrivals.size(), size_t(Peers));
    for (const auto& [id, times] : arrivals)
        EXPECT_EQ(times, 1) << id.constData();
    EXPECT_EQ(count(GameNetwork::ConnectedEvent), size_t(Peers));
    // No protocol object may remain in the network once its peer is gone.
    EXPECT_TRUE(eventually([&] { return state.Network.findChildren<EZprotocol*>().isEmpty(); }));
    for (int32_t i = 0; i < GameNetwork::SocketCount; ++i)
        EXPECT_FALSE(state.Network.socket(i));
}

TEST_F(GameSocketsTest, APeerThatFindsNoFreeNumberIsTurnedAwayAndAListenErrorKeepsTheGroup)
{
    const quint16 port = freePort();
    // Both numbers of the group are taken by created sockets after it has begun to listen. It has
    // no members, and still no number to give.
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 6, " + QString::number(port) + ")\rCREATESOCKET 5\rCREATESOCKET 6"));
    ASSERT_TRUE(host.errors.empty());
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(eventually([&] { return !ScriptedDialogs::instance().shown().empty(); }));
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{QStringLiteral("Socket Group Fatal Error")});
    EXPECT_EQ(ScriptedDialogs::instance().shown()[0].beepsBefore, 1);
    EXPECT_TRUE(eventually([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(count(GameNetwork::ConnectedEvent), 0u);
    clearNetwork();
    ScriptedDialogs::instance().reset();

    // This server holds the port, so the group's own attempt to listen must fail.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    run(script("LET a$ = SOCKETGROUPLISTEN$(1, 5, " + QString::number(taken.serverPort()) + ")"));
    ASSERT_TRUE(eventually([&] { return !ScriptedDialogs::instance().shown().empty(); }));
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{QStringLiteral("Listen error!")});
    // The group stays in the list after the failure, so the script can still remove it by its
    // range.
    EXPECT_EQ(state.Network.SocketGroups().size(), 1u);
    run("KILLSOCKETGROUP 1, 5");
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(state.Network.SocketGroups().empty());
}

TEST_F(GameSocketsTest, ASingleSocketListensForOnePeerAndTakesItOver)
{
    const quint16 port = freePort();
    run(script("CREATESOCKET 2\rLET a$ = SOCKETLISTEN$(2, " + QString::number(port) + ")"));
    ASSERT_TRUE(host.errors.empty());
    EXPECT_FALSE(text("a$").isEmpty());
    QTcpSocket peer;
    // One peer is enough to show the take-over: the events carry number 2, the same socket that
    // was listening.
    peer.connectToHost(QHostAddress::LocalHost, port);
    peer.write(SocketFrame::Encode("x", "y"));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    ASSERT_EQ(count(GameNetwork::ConnectedEvent), 1u);
    EXPECT_EQ(of(GameNetwork::ConnectedEvent)[0].socket, 2);
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].socket, 2);
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].data, "y");
    run("LET up = SOCKETCONNECTED(2)");
    EXPECT_EQ(number("up"), 1);

    // Only one peer: the port is free again.
    QTcpServer again;
    // Listening here can succeed only if the socket closed its listener after taking its peer.
    EXPECT_TRUE(again.listen(QHostAddress::Any, port));

    // A bad port comes back as a Socket Error, not a script error.
    run("CREATESOCKET 3\rLET a$ = SOCKETLISTEN$(3, 70000)");
    EXPECT_TRUE(host.errors.empty());
    // The error comes as an event from the loop, so it is waited for. 70000 is above 65535, the
    // highest port.
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].socket, 3);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::InvalidPort);
}

TEST_F(GameSocketsTest, AFloodOfPeersAtAFullGroupIsTurnedAwayWithOneMessage)
{
    // A dialog runs the event loop, as a modal one does.
    int depth = 0;
    int deepest = 0;
    // Counts how many dialogs are open at once. The turns of the event loop let more peers arrive
    // while the message is up, which would open a second dialog inside the first if nothing held
    // it back.
    ScriptedDialogs::instance().setOnShow([&](const auto&) {
        deepest = std::max(deepest, ++depth);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        --depth;
    });
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(5, 6, " + QString::number(port) + ")"));
    auto first = client(port, 5);
    auto second = client(port, 6);
    constexpr int Waves = 6;
    constexpr int Wave = 50;
    // Six waves of 50 make 300 peers at a group whose two numbers are both in use.
    for (int w = 0; w < Waves; ++w) {
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int i = 0; i < Wave; ++i) {
            flood.push_back(std::make_unique<QTcpSocket>());
            flood.back()->connectToHost(QHostAddress::LocalHost, port);
            flood.back()->write(SocketFrame::Encode("flood", "x"));
        }
        // Each wave must be turned away completely before its sockets are destroyed, so the
        // closing comes from the group and not from this test.
        ASSERT_TRUE(eventually([&] { return allClosed(flood); })) << "wave " << w;
    }
    ASSERT_TRUE(eventually([&] { return !ScriptedDialogs::instance().shown().empty(); }));
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{QStringLiteral("Socket Group Fatal Error")});
    // A depth of 1 means that no message was shown on top of another.
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(count(GameNetwork::ConnectedEvent), 2u);
    EXPECT_EQ(count(GameNetwork::ReceivedEvent), 0u);
    // Only the two members may have protocol objects, so the peers turned away leave none behind.
    EXPECT_EQ(state.Network.findChildren<EZprotocol*>().size(), 2);

    // The members go on as before.
    first->write(SocketFrame::Encode("still", "here"));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].socket, 5);
    // The hook refers to local variables of this test and must be gone before they are.
    ScriptedDialogs::instance().setOnShow({});
}

TEST_F(GameSocketsTest, EveryCommandSentBeforeThePeerClosesReachesTheScriptsFirst)
{
    constexpr int Commands = 2000;
    QByteArray stream;
    // The id and the data both carry the position, so a lost, repeated or swapped command is found
    // at its index.
    for (int i = 0; i < Commands; ++i)
        stream += SocketFrame::Encode(QByteArray::number(i), "data " + QByteArray::number(i));
    const struct {
        const char* name;
        bool group;
        // The Socket Received scripts run the event loop, as WAIT does.
        bool scriptsWait;
    } cases[] = {
        {"group member", true, false},
        {"group member whose scripts wait", true, true},
        {"connected socket", false, false},
        {"connected socket whose scripts wait", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearNetwork();
        events.clear();
        onEvent = [&](const Event& e) {
            // Running the loop inside a script lets the peer's closing arrive while commands are
            // still waiting. They must be delivered first all the same, and in order.
            if (c.scriptsWait && e.event == GameNetwork::ReceivedEvent)
                QCoreApplication::processEvents();
        };
        const quint16 port = freePort();
        std::unique_ptr<QTcpSocket> peer;
        QTcpServer server;
        if (c.group) {
            run(script("LET a$ = SOCKETGROUPLISTEN$(5, 8, " + QString::number(port) + ")"));
            peer = client(port, 5);
        } else {
            ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
            run(script("CREATESOCKET 3\rCONNECTSOCKET 3, \"127.0.0.1\", " + QString::number(port)));
            ASSERT_TRUE(eventually([&] { return server.hasPendingConnections(); }));
            peer.reset(server.nextPendingConnection());
            // Qt makes the pending connection a child of the server. It is detached because peer
            // owns it now, and the server, declared later, is destroyed first and would delete it
            // too.
            peer->setParent(nullptr);
        }
        peer->write(stream);
        // Qt sends what is still buffered before it closes, so the whole stream goes out ahead of
        // the end.
        peer->disconnectFromHost();
        ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 1; }));
        const std::vector<Event> received = of(GameNetwork::ReceivedEvent);
        ASSERT_EQ(received.size(), size_t(Commands));
        for (int i = 0; i < Commands; ++i) {
            ASSERT_EQ(received[size_t(i)].id, QByteArray::number(i));
            ASSERT_EQ(received[size_t(i)].data, "data " + QByteArray::number(i));
        }
        // The error must come after the last command, not merely be reported somewhere among them.
        EXPECT_EQ(events.back().event, GameNetwork::ErrorEvent);
        EXPECT_EQ(events.back().error, SocketErrorCodes::PeerClosed);
        EXPECT_EQ(events.back().socket, c.group ? 5 : 3);
        // A group member's number is freed when its peer leaves, while a socket made by
        // CREATESOCKET stays until the script kills it.
        EXPECT_EQ(bool(state.Network.socket(c.group ? 4 : 2)), !c.group);
    }
    // The handler refers to the table above, so it is cleared before the fixture's clean-up can
    // raise another event.
    onEvent = {};
}

TEST_F(GameSocketsTest, PeersThatLeaveAFrameUnfinishedAreCutOffAndTheirNumbersFreed)
{
    // The real clock and the network's own alarm.
    state.Network.Now = GameNetwork::Clock::now;
    // A tenth of a second keeps the test short, as it really waits here.
    const Changed<std::chrono::milliseconds> timeout(EZprotocol::FrameTimeout, std::chrono::milliseconds(100));
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(1, 5, " + QString::number(port) + ")"));
    // A peer that sent whole frames may wait as long as it likes.
    auto idle = client(port, 1);
    idle->write(SocketFrame::Encode("whole", "frame"));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    const QByteArray frame = SocketFrame::Encode("id", "some data");
    const QByteArray unfinished[] = {
        frame.left(1),                      // the marker only
        frame.left(4),                      // half a header
        frame.left(9),                      // the lengths, without the id
        SocketFrame::Encode("a", "b") + frame.left(frame.size() - 1), // all but the last byte
    };
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (const QByteArray& bytes : unfinished) {
        // The idle peer holds number 1. With an empty list the first slow peer expects 0 + 2 = 2,
        // and the fourth expects 5, the last of the group.
        slow.push_back(client(port, int32_t(slow.size()) + 2));
        slow.back()->write(bytes);
    }
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == std::size(unfinished); }));
    for (const Event& e : of(GameNetwork::ErrorEvent))
        EXPECT_EQ(e.error, SocketErrorCodes::TimedOut) << e.socket;
    EXPECT_TRUE(eventually([&] { return allClosed(slow); }));
    // Only the whole frame before the last one's unfinished one came through.
    EXPECT_EQ(count(GameNetwork::ReceivedEvent), 2u);
    // The idle peer outlived the time-out because it has no frame begun.
    EXPECT_TRUE(state.Network.socket(0));
    EXPECT_EQ(idle->state(), QAbstractSocket::ConnectedState);
    // Peers that are cut off must also give back the bytes counted for their frames.
    EXPECT_EQ(state.Network.UnfinishedFrameBytes(), 0);

    // Their numbers are free again.
    auto next = client(port, 2);
    next->write(frame);
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 3; }));
    EXPECT_EQ(of(GameNetwork::ReceivedEvent).back().socket, 2);
    // What remains is the idle peer and the new one; the four that timed out have been deleted.
    EXPECT_TRUE(eventually([&] { return state.Network.findChildren<EZprotocol*>().size() == 2; }));
}

TEST_F(GameSocketsTest, AFrameTimesOutOnlyWhenItsNextByteIsLate)
{
    using std::chrono::seconds;
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(1, 5, " + QString::number(port) + ")"));
    auto peer = client(port, 1);
    const QByteArray data(400 * 1024, 'd');
    const QByteArray frame = SocketFrame::Encode("big", data);
    // The bytes that the frame adds to its data.
    const qsizetype before = frame.size() - data.size();
    // Eight pieces, six seconds apart: 48 seconds in all, no gap near the time-out.
    constexpr qsizetype Piece = 50 * 1024;
    qsizetype sent = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        peer->write(frame.mid(sent, Piece));
        sent += Piece;
        // Waits until the network has read the piece before the clock moves. Otherwise the time
        // could run out on bytes still under way. The frame's own overhead may not be counted, so
        // it is subtracted.
        ASSERT_TRUE(eventually([&] { return state.Network.UnfinishedFrameBytes() >= sent - before; }));
        wait(seconds(6));
        ASSERT_EQ(count(GameNetwork::ErrorEvent), 0u);
    }
    // Eight pieces of 50 KB make exactly the size of the data, so what is left is as long as the
    // frame's overhead.
    peer->write(frame.mid(sent));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].data, data);

    // Silence after the last byte of a begun frame is what counts.
    peer->write(frame.left(Piece));
    ASSERT_TRUE(eventually([&] { return state.Network.UnfinishedFrameBytes() >= Piece - before; }));
    // Silence of 29 seconds is still accepted, and the 2 more below make 31 and cut the peer off.
    // The 48 seconds above did no harm because each new piece started the wait afresh.
    wait(seconds(29));
    EXPECT_EQ(count(GameNetwork::ErrorEvent), 0u);
    wait(seconds(2));
    ASSERT_EQ(count(GameNetwork::ErrorEvent), 1u);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].socket, 1);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::TimedOut);
    EXPECT_FALSE(state.Network.socket(0));
    EXPECT_TRUE(eventually([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(GameSocketsTest, TheFrameBudgetCutsOffThePeersWhoseFramesWaitedLongest)
{
    constexpr int64_t Budget = 1024 * 1024;
    // Lowered to 1 MB, so that a few peers can reach it.
    const Changed<int64_t> budget(GameNetwork::UnfinishedFrameBudget, Budget);
    const quint16 port = freePort();
    run(script("LET a$ = SOCKETGROUPLISTEN$(1, 5, " + QString::number(port) + ")"));
    const QByteArray data(400 * 1024, 'd');
    const QByteArray frame = SocketFrame::Encode("big", data);
    constexpr qsizetype Held = 300 * 1024;
    // Three peers hold 900 KB of unfinished frames; the first has waited longest.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 1; i <= 3; ++i) {
        idle.push_back(client(port, i));
        idle.back()->write(frame.left(Held));
        // Allows 32 bytes for each peer, as the frame's overhead may not be counted.
        ASSERT_TRUE(eventually([&] { return state.Network.UnfinishedFrameBytes() >= i * (Held - 32); }));
        // Gives each peer a different waiting time, so it is clear which one has waited longest.
        wait(std::chrono::seconds(1));
    }
    // A whole command that takes them past the budget arrives.
    auto honest = client(port, 4);
    // The three hold 900 KB and this command brings 400 KB, past the 1024 KB allowed. Without the
    // first peer it is 600 + 400 = 1000 KB, which fits, so one peer is enough to cut off.
    honest->write(SocketFrame::Encode("honest", data));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].socket, 4);
    EXPECT_EQ(of(GameNetwork::ReceivedEvent)[0].data, data);
    // The first goes; the other two and the command fit.
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 1; }));
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].socket, 1);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::BadFrame);
    EXPECT_FALSE(state.Network.socket(0));
    EXPECT_TRUE(eventually([&] { return idle[0]->state() == QAbstractSocket::UnconnectedState; }));

    // The other two complete their frames.
    idle[1]->write(frame.mid(Held));
    idle[2]->write(frame.mid(Held));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ReceivedEvent) == 3; }));
    for (const Event& e : of(GameNetwork::ReceivedEvent))
        EXPECT_EQ(e.data, data) << e.socket;
    EXPECT_EQ(count(GameNetwork::ErrorEvent), 1u);
    EXPECT_EQ(state.Network.UnfinishedFrameBytes(), 0);

    // A peer that holds more than the budget alone goes itself.
    const QByteArray large = SocketFrame::Encode("large", QByteArray(2 * Budget, 'l'));
    // The peer itself passes the limit here, with 1024 bytes more than the whole budget, so
    // dropping others could not help.
    idle[1]->write(large.left(Budget + 1024));
    ASSERT_TRUE(eventually([&] { return count(GameNetwork::ErrorEvent) == 2; }));
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[1].socket, 2);
    EXPECT_EQ(of(GameNetwork::ErrorEvent)[1].error, SocketErrorCodes::BadFrame);
    EXPECT_EQ(state.Network.UnfinishedFrameBytes(), 0);
    // Number 3 held nothing at the time and stays connected.
    EXPECT_TRUE(state.Network.socket(2));
}

TEST_F(GameSocketsTest, APeerThatStopsReadingIsCutOffWhenWhatWaitsForItPassesTheBound)
{
    constexpr int64_t Bound = 1024 * 1024;
    const Changed<int64_t> bound(EZprotocol::MaximumQueuedBytes, Bound);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString connect = "\rCONNECTSOCKET 1, \"127.0.0.1\", " + QString::number(server.serverPort());
    // Sixteen chunks make up the bound of 1 MB.
    const QByteArray chunk(64 * 1024, 'x');
    const struct {
        const char* name;
        const char* create;
        const char* send;
    } cases[] = {
        {"direct socket", "CREATESOCKET 1, 1", "SOCKETWRITE 1, s$"},
        {"command socket", "CREATESOCKET 1", "SOCKETSENDCMD 1, \"id\", s$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearNetwork();
        events.clear();
        run(script(c.create + connect));
        ASSERT_TRUE(eventually([&] { return server.hasPendingConnections() && count(GameNetwork::ConnectedEvent) == 1; }));
        const std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
        // Detached from the server, so that the unique pointer is its only owner.
        peer->setParent(nullptr);
        const QPointer<EZprotocol> socket = state.Network.socket(0);
        // Compiled once and executed many times with s$ already filled in.
        const uint32_t send = compile(c.send);
        state.Variables.StringVariables[0] = chunk;

        // A peer that reads takes four times the bound.
        QByteArray taken;
        // Each batch is 8 times 64 KB, half the bound, and is read before the next one goes out.
        // All 8 batches come to 4 MB, so what counts is the bytes waiting and not the total sent.
        for (int batch = 1; batch <= 8; ++batch) {
            for (int k = 0; k < 8; ++k)
                interpreter->ExecuteScript(send, CardLocation, nullptr);
            ASSERT_TRUE(eventually([&] {
                taken += peer->readAll();
                return taken.size() >= batch * 8 * chunk.size();
            }));
        }
        EXPECT_EQ(count(GameNetwork::ErrorEvent), 0u);

        // Then it stops reading: what waits for it stays within the bound.
        peer->setReadBufferSize(4096);
        // The system's own buffers take a good deal before anything waits in the socket, so the
        // number of sends needed is not known. The limit of 4000 ends the loop if the peer is
        // never cut off.
        for (int k = 0; k < 4000 && count(GameNetwork::ErrorEvent) == 0; ++k) {
            interpreter->ExecuteScript(send, CardLocation, nullptr);
            // Checked after each send, so the bound holds even just before the error comes.
            ASSERT_LE(socket->bytesToWrite(), Bound);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(count(GameNetwork::ErrorEvent), 1u);
        EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].socket, 1);
        EXPECT_EQ(of(GameNetwork::ErrorEvent)[0].error, SocketErrorCodes::Other);
        // The socket keeps its number; later sends go nowhere.
        interpreter->ExecuteScript(send, CardLocation, nullptr);
        // What was waiting has been dropped, and the send after the error adds nothing.
        EXPECT_EQ(socket->bytesToWrite(), 0);
        run("LET up = SOCKETCONNECTED(1)\rLET there = SOCKETEXISTS(1)");
        EXPECT_EQ(number("up"), 0);
        EXPECT_EQ(number("there"), 1);
        QCoreApplication::processEvents();
        // A further send on the cut-off socket raises no second error.
        EXPECT_EQ(count(GameNetwork::ErrorEvent), 1u);
        EXPECT_TRUE(host.errors.empty());
    }
}

} // namespace
