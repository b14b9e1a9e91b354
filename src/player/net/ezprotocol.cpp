/*
 * Runs one TCP connection so that its scripts see commands singly and in order of arrival.
 * readMore moves bytes from the socket into pending_, deliver hands them to the scripts, and an
 * error waits in pendingError_ until that queue is empty. delivering_ marks a running script, so
 * an event nested in it leaves its work to the outer loop. A script may close, kill or destroy the
 * socket, hence the guard pointers and the repeated checks of killed_ after scripts have run.
 */
#include "player/net/ezprotocol.h"

#include "player/net/gamenetwork.h"
#include "player/interpreter/gamestate.h"
#include "player/net/qvsocketgroup.h"
#include "player/net/socketerrorcodes.h"
#include "player/net/socketframe.h"

#include <QHostAddress>
#include <QTcpServer>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

// Listens for one peer and hands its connection on.
class OneShotServer : public QTcpServer
{
public:
    OneShotServer(QObject* parent, std::function<void(qintptr)> take) : QTcpServer(parent), take_(std::move(take)) {}

protected:
    // Overriding this keeps QTcpServer from making a socket of its own; whoever take_ calls must
    // take over or close the descriptor.
    void incomingConnection(qintptr descriptor) override { take_(descriptor); }

private:
    std::function<void(qintptr)> take_;
};

bool validPort(int32_t port)
{
    // The check comes before the casts to quint16, which would turn 65536 into 0.
    return port >= 1 && port <= 65535;
}

} // namespace

int64_t EZprotocol::MaximumFrameSize = SocketFrameReader::DefaultMaximumFrameSize;
std::chrono::milliseconds EZprotocol::FrameTimeout = std::chrono::seconds(30);
int64_t EZprotocol::MaximumQueuedBytes = 32 * 1024 * 1024;

EZprotocol::EZprotocol(GameNetwork& network, bool raw, QVSocketGroup* group)
    : QTcpSocket(&network)
    , rawSocket(raw)
    , group(group)
    , network_(network)
    , reader_(MaximumFrameSize)
{
    // A peer that sends faster than the scripts take it is held back by TCP.
    setReadBufferSize(ReadBufferSize);
    connect(this, &QTcpSocket::connected, this, &EZprotocol::Event_Connected);
    connect(this, &QTcpSocket::readyRead, this, &EZprotocol::Event_DataAvailable);
    connect(this, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { queueError(SocketErrorCodes::FromQt(error)); });
}

EZprotocol::~EZprotocol() = default;

void EZprotocol::sendCommand(const QByteArray& id, const QByteArray& data)
{
    Send(SocketFrame::Encode(id, data));
}

void EZprotocol::Send(const QByteArray& bytes)
{
    if (!isOpen() || cutOff_ || killed_)
        return;
    // With 30 MiB waiting, 2 MiB more still fits because the sum only equals the limit, while one
    // further byte overflows. An empty queue accepts a write of any size.
    const auto overflows = [&] { return bytesToWrite() > 0 && bytesToWrite() + bytes.size() > MaximumQueuedBytes; };
    if (overflows()) {
        // What the system takes at once makes room; a peer that takes
        // nothing more is cut off.
        flush();
        if (overflows()) {
            CutOff(SocketErrorCodes::Other);
            return;
        }
    }
    write(bytes);
}

// Clearing started_ also ends a deliver loop that is running further up the stack. delivering_ is
// left alone because that outer call still owns it.
void EZprotocol::forgetStream()
{
    adopting_ = false;
    started_ = false;
    cutOff_ = false;
    pendingError_ = 0;
    pending_.clear();
    reader_.Reset();
}

void EZprotocol::Connect(const QString& address, int32_t port)
{
    forgetStream();
    stopListening();
    if (state() != UnconnectedState)
        abort();
    if (!validPort(port)) {
        // Queued like every other error, so the calling script finishes before the Error event
        // runs.
        queueError(SocketErrorCodes::InvalidPort);
        return;
    }
    connectToHost(address, quint16(port));
}

void EZprotocol::Listen(int32_t port)
{
    forgetStream();
    stopListening();
    if (state() != UnconnectedState)
        abort();
    if (!validPort(port)) {
        queueError(SocketErrorCodes::InvalidPort);
        return;
    }
    listener_ = new OneShotServer(this, [this](qintptr descriptor) {
        // Listening stops before the peer is adopted, so the port takes no second one.
        stopListening();
        Adopt(descriptor);
    });
    if (!listener_->listen(QHostAddress::Any, quint16(port))) {
        // The code is read first, because stopListening clears listener_.
        const int32_t code = SocketErrorCodes::FromQt(listener_->serverError());
        stopListening();
        queueError(code);
    }
}

void EZprotocol::stopListening()
{
    if (!listener_)
        return;
    listener_->close();
    // This can run inside the listener's own incomingConnection, so the listener must outlive the
    // call and is deleted later.
    listener_->deleteLater();
    listener_ = nullptr;
}

void EZprotocol::Close()
{
    forgetStream();
    stopListening();
    close();
}

bool EZprotocol::Adopt(qintptr descriptor)
{
    if (state() != UnconnectedState)
        abort();
    forgetStream();
    // On failure the descriptor still belongs to this method, which closes it so that it does not
    // leak.
    if (!setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        return false;
    }
    // setSocketDescriptor does not emit connected, so the event is queued by hand. A Close,
    // Connect or Kill before it runs clears adopting_ through forgetStream, and the queued call
    // then does nothing.
    adopting_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (std::exchange(adopting_, false))
                Event_Connected();
        },
        Qt::QueuedConnection);
    return true;
}

void EZprotocol::Kill()
{
    if (killed_)
        return;
    // Set before close(), so that signals raised while closing find the socket killed and run no
    // script. Deletion is deferred because a script of this very socket may be the caller.
    killed_ = true;
    forgetStream();
    stopListening();
    close();
    deleteLater();
}

void EZprotocol::queueError(int32_t code)
{
    QMetaObject::invokeMethod(this, [this, code] { Event_Error(code); }, Qt::QueuedConnection);
}

void EZprotocol::Event_Connected()
{
    // An adopted peer may have sent its bytes and gone before this runs:
    // they are delivered all the same.
    if (killed_)
        return;
    started_ = true;
    reader_.Reset();
    pending_.clear();
    network_.state().SocketID = MyIDnum;
    QPointer<EZprotocol> self(this);
    // exchange returns the previous flag: false means this is the outermost event, which must
    // clear the flag and deliver what gathered meanwhile. A nested call leaves both to the outer
    // one.
    const bool outer = !std::exchange(delivering_, true);
    network_.runScripts(GameNetwork::ConnectedEvent);
    if (!self || !outer)
        return;
    delivering_ = false;
    // Bytes that came before or while the scripts ran.
    deliver();
}

void EZprotocol::Event_DataAvailable()
{
    // Bytes that come before the Connected event stay in the socket's buffer until Event_Connected
    // calls deliver.
    if (started_)
        deliver();
}

void EZprotocol::Event_Error(int32_t code)
{
    if (killed_)
        return;
    // The first error wins: a close that follows a cut-off does not replace its code.
    if (pendingError_ == 0)
        pendingError_ = code;
    deliver();
}

// True means bytes were consumed, not that a command is ready: part of a frame queues nothing, and
// deliver simply reads on.
bool EZprotocol::readMore()
{
    if (cutOff_ || bytesAvailable() <= 0)
        return false;
    const QByteArray bytes = read(ReadBufferSize);
    if (bytes.isEmpty())
        return false;
    // Each read of a raw socket becomes one command with an empty id, so its size follows arrival
    // and not what the peer wrote at once. reader_ is never fed here.
    if (rawSocket) {
        pending_.push_back({QByteArray(), bytes});
        return true;
    }
    lastByteAt_ = network_.Now();
    std::vector<SocketFrameReader::Command> commands = reader_.Read(bytes);
    for (SocketFrameReader::Command& command : commands)
        pending_.push_back(std::move(command));
    // Commands completed before the bad frame are already queued and still reach the scripts ahead
    // of the error.
    if (reader_.failed())
        CutOff(SocketErrorCodes::BadFrame);
    network_.KeepFramesWithinBudget(this);
    return true;
}

// Only marks the cut: readMore takes nothing more, and deliver aborts the connection once the
// queued commands are through.
void EZprotocol::CutOff(int32_t code)
{
    cutOff_ = true;
    reader_.Reset();
    if (pendingError_ == 0)
        pendingError_ = code;
    // Another socket's bytes cut this one off: its own delivery reports it.
    if (!delivering_)
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void EZprotocol::deliver()
{
    if (delivering_ || killed_)
        return;
    QPointer<EZprotocol> self(this);
    delivering_ = true;
    // Before the Connected event the loop is skipped, so a failed connection attempt goes straight
    // to its error.
    while (started_ && !killed_ && (!pending_.empty() || readMore())) {
        if (pending_.empty())
            continue;
        // Taken off the queue before the scripts run, because a script that closes the socket
        // clears pending_.
        const SocketFrameReader::Command command = std::move(pending_.front());
        pending_.pop_front();
        commandReceived(command.id, command.data);
        if (!self)
            return;
    }
    delivering_ = false;
    if (killed_)
        return;
    if (cutOff_ && state() != UnconnectedState)
        abort();
    network_.WatchFrameTimes();
    // Cleared before reporting, so an error raised by the Error script is kept as a new one.
    if (const int32_t code = std::exchange(pendingError_, 0))
        reportError(code);
}

std::optional<std::chrono::steady_clock::time_point> EZprotocol::frameDeadline() const
{
    if (!started_ || killed_ || cutOff_ || !reader_.midFrame())
        return std::nullopt;
    // Each read restarts the wait: with 30 seconds, a last byte at second 10 gives 40, and another
    // at 35 moves it to 65.
    return lastByteAt_ + FrameTimeout;
}

void EZprotocol::CheckFrameTime()
{
    const std::optional<std::chrono::steady_clock::time_point> deadline = frameDeadline();
    if (!deadline || network_.Now() < *deadline)
        return;
    if (delivering_) {
        // The bytes may be waiting for this socket's scripts: the time they
        // take is not the peer's.
        lastByteAt_ = network_.Now();
        return;
    }
    if (bytesAvailable() > 0) {
        // Bytes came that were not read yet: they are looked at first.
        deliver();
        return;
    }
    // No delivery is running and no bytes wait, so the connection is dropped and reported at once,
    // without the queued step of CutOff.
    cutOff_ = true;
    reader_.Reset();
    abort();
    reportError(SocketErrorCodes::TimedOut);
}

void EZprotocol::commandReceived(const QByteArray& id, const QByteArray& data)
{
    GameState& state = network_.state();
    // An empty id, as raw sockets have, leaves the previous SocketCmdID in place.
    if (!id.isEmpty())
        state.SocketCmdID = id;
    state.SocketCmdDATA = data;
    // The state is shared by all sockets, so the number is set again before each run of scripts.
    state.SocketID = MyIDnum;
    network_.runScripts(GameNetwork::ReceivedEvent);
}

void EZprotocol::reportError(int32_t code)
{
    GameState& state = network_.state();
    state.SocketID = MyIDnum;
    state.SocketError = code;
    QPointer<EZprotocol> self(this);
    const bool outer = !std::exchange(delivering_, true);
    network_.runScripts(GameNetwork::ErrorEvent);
    if (!self)
        return;
    if (outer)
        delivering_ = false;
    // The scripts cut the peer off: that is reported in turn.
    if (outer && pendingError_ != 0)
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    // A socket without a group keeps its number after an error and can connect again.
    if (killed_ || !group)
        return;
    // A group member that failed gives its number back and goes.
    network_.FreeSocket(MyIDnum - 1, this);
    Kill();
}
