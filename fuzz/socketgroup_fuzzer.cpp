#include "fuzzsetup.h"
#include "player/net/ezprotocol.h"
#include "player/net/gamenetwork.h"
#include "player/interpreter/gamestate.h"
#include "player/net/qvsocketgroup.h"
#include "player/net/socketframe.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

// Peers on the loopback come to a listening group of four sockets, send frames
// or bytes and close or vanish; the game closes and kills sockets and the
// group, also from inside the scripts of a socket's own events, and runs the
// event loop there as WAIT does. The first byte picks the group's mode and
// the frame time-out; then each operation is a byte and its arguments.
// Whatever happens, the socket table holds only live sockets under their own
// numbers and the unfinished frames stay within their budget.
namespace {

constexpr int MaximumPeers = 6;
constexpr int MaximumOperations = 48;
constexpr int MaximumNesting = 3;

class Input
{
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    QByteArray bytes(size_t count)
    {
        count = std::min(count, size_ - at_);
        const QByteArray taken(reinterpret_cast<const char*>(data_ + at_), qsizetype(count));
        at_ += count;
        return taken;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void pump()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

void check(const GameNetwork& network)
{
    for (int32_t i = 0; i < GameNetwork::SocketCount; ++i) {
        if (EZprotocol* s = network.socket(i); s && s->MyIDnum != i + 1)
            std::abort();
    }
    if (network.UnfinishedFrameBytes() > GameNetwork::UnfinishedFrameBudget)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    EZprotocol::MaximumFrameSize = 4096;
    GameNetwork::UnfinishedFrameBudget = 8192;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const uint8_t mode = input.next();
    EZprotocol::FrameTimeout = std::chrono::milliseconds(mode & 2 ? 0 : 60000);
    auto state = std::make_unique<GameState>();
    GameNetwork& network = state->Network;
    int nesting = 0;
    // What the scripts of each event do, in turn.
    const QByteArray reactions = input.bytes(8);
    int reaction = 0;
    network.RunScripts = [&](int32_t) {
        if (reactions.isEmpty())
            return;
        const uint8_t what = uint8_t(reactions[reaction++ % reactions.size()]);
        const int32_t own = state->SocketID - 1;
        switch (what % 6) {
        case 1:
            if (network.socket(own))
                network.KillSocket(own);
            break;
        case 2:
            if (EZprotocol* s = network.socket(own))
                s->Close();
            break;
        case 3:
            if (nesting < MaximumNesting) {
                ++nesting;
                pump();
                --nesting;
            }
            break;
        case 4:
            if (!network.SocketGroups().empty()) {
                QVSocketGroup* group = network.SocketGroups().front();
                group->StopListening();
                group->KillMembers([] {});
                network.RemoveGroup(group);
            }
            break;
        case 5:
            if (EZprotocol* s = network.socket(own); s && !s->rawSocket)
                s->sendCommand("re", "ply");
            break;
        default: break;
        }
        check(network);
    };

    QVSocketGroup* group = network.CreateGroup(0, 3, mode & 1);
    group->Listen(0);
    const quint16 port = group->serverPort();
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    for (int op = 0; op < MaximumOperations && input.more(); ++op) {
        const uint8_t code = input.next();
        const size_t pick = input.next();
        const size_t k = peers.empty() ? 0 : pick % peers.size();
        switch (code % 8) {
        case 0:
            if (peers.size() < MaximumPeers && port != 0) {
                peers.push_back(std::make_unique<QTcpSocket>());
                peers.back()->connectToHost(QHostAddress::LocalHost, port);
                peers.back()->waitForConnected(1000);
            }
            break;
        case 1:
            if (!peers.empty()) {
                const QByteArray id = input.bytes(input.next() % 8);
                peers[k]->write(SocketFrame::Encode(id, input.bytes(input.next() % 64)));
                peers[k]->flush();
            }
            break;
        case 2:
            if (!peers.empty()) {
                peers[k]->write(input.bytes(input.next() % 64));
                peers[k]->flush();
            }
            break;
        case 3:
            if (!peers.empty())
                peers[k]->disconnectFromHost();
            break;
        case 4:
            if (!peers.empty())
                peers[k]->abort();
            break;
        case 5:
            if (network.socket(int32_t(pick % 4)))
                network.KillSocket(int32_t(pick % 4));
            break;
        case 6:
            if (EZprotocol* s = network.socket(int32_t(pick % 4)))
                s->Close();
            break;
        default: pump(); break;
        }
        check(network);
    }
    pump();
    peers.clear();
    pump();
    network.CloseAll();
    while (!network.SocketGroups().empty())
        network.RemoveGroup(network.SocketGroups().front());
    for (int32_t i = 0; i < GameNetwork::SocketCount; ++i) {
        if (network.socket(i))
            network.KillSocket(i);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
