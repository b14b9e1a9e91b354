/*
 * Runs a game socket on top of QTcpSocket and turns its signals into script events. Connect,
 * Listen and Adopt lead to Event_Connected, which sets started_; from then on Event_DataAvailable
 * delivers bytes or commands through commandReceived. Before scripts run, the socket writes its
 * number and the data or error code into the GameState. A script may end or delete the socket, so
 * code that goes on after runScripts first checks a QPointer and killed_.
 */
#include "player/ezprotocol.h"

#include "player/gamenetwork.h"
#include "player/gamestate.h"
#include "player/qvsocketgroup.h"
#include "player/socketerrorcodes.h"
#include "player/socketframe.h"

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
    // Overriding this keeps Qt from making its own QTcpSocket for the descriptor; take_ has to
    // deal with it from here on.
    void incomingConnection(qintptr descriptor) override { take_(descriptor); }

private:
    std::function<void(qintptr)> take_;
};

bool validPort(int32_t port)
{
    // Tested before the port is cast to quint16, which would turn 65537 into 1.
    return port >= 1 && port <= 65535;
}

} // namespace

int64_t EZprotocol::MaximumFrameSize = SocketFrameReader::DefaultMaximumFrameSize;

EZprotocol::EZprotocol(GameNetwork& network, bool raw, QVSocketGroup* group)
    : QTcpSocket(&network)
    , rawSocket(raw)
    , group(group)
    , network_(network)
    , reader_(MaximumFrameSize)
{
    connect(this, &QTcpSocket::connected, this, &EZprotocol::Event_Connected);
    connect(this, &QTcpSocket::readyRead, this, &EZprotocol::Event_DataAvailable);
    connect(this, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { queueError(SocketErrorCodes::FromQt(error)); });
}

EZprotocol::~EZprotocol() = default;

void EZprotocol::sendCommand(const QByteArray& id, const QByteArray& data)
{
    if (isOpen())
        write(SocketFrame::Encode(id, data));
}

void EZprotocol::Connect(const QString& address, int32_t port)
{
    // Cancels the Connected event that an earlier Adopt may have queued, so that it does not run
    // for the new connection.
    adopting_ = false;
    stopListening();
    if (state() != UnconnectedState)
        abort();
    started_ = false;
    if (!validPort(port)) {
        queueError(SocketErrorCodes::InvalidPort);
        return;
    }
    connectToHost(address, quint16(port));
}

void EZprotocol::Listen(int32_t port)
{
    adopting_ = false;
    stopListening();
    if (state() != UnconnectedState)
        abort();
    started_ = false;
    if (!validPort(port)) {
        queueError(SocketErrorCodes::InvalidPort);
        return;
    }
    listener_ = new OneShotServer(this, [this](qintptr descriptor) {
        // The listener is closed before the peer is adopted, so no second peer is taken.
        stopListening();
        Adopt(descriptor);
    });
    if (!listener_->listen(QHostAddress::Any, quint16(port))) {
        // Read first, because stopListening sets listener_ to null.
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
    // Deleted later, as this may be running inside the listener's own incomingConnection.
    listener_->deleteLater();
    listener_ = nullptr;
}

void EZprotocol::Close()
{
    adopting_ = false;
    stopListening();
    started_ = false;
    close();
}

bool EZprotocol::Adopt(qintptr descriptor)
{
    if (state() != UnconnectedState)
        abort();
    // Until the socket has taken the descriptor nobody else will close it, so a failure closes it
    // here.
    if (!setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        return false;
    }
    // Qt emits no connected signal for a descriptor taken over, so the event is queued by hand. If
    // Close, Connect or Listen clears adopting_ in the meantime, the queued call does nothing.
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
    // Set before close(), so that any event close() sets off already finds the socket killed.
    killed_ = true;
    stopListening();
    close();
    deleteLater();
}

void EZprotocol::queueError(int32_t code)
{
    // Queued so that a refused port does not run the error script inside Connect or Listen. The
    // call is dropped if the socket is deleted first.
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
    network_.state().SocketID = MyIDnum;
    QPointer<EZprotocol> self(this);
    network_.runScripts(GameNetwork::ConnectedEvent);
    // Bytes that came before the scripts ran.
    if (self && !killed_ && bytesAvailable() > 0)
        Event_DataAvailable();
}

void EZprotocol::Event_DataAvailable()
{
    // Bytes that arrive too early stay in Qt's buffer until Event_Connected calls again.
    if (!started_ || killed_)
        return;
    if (rawSocket) {
        const QByteArray bytes = readAll();
        if (!bytes.isEmpty())
            commandReceived(QByteArray(), bytes);
        return;
    }
    const std::vector<SocketFrameReader::Command> commands = reader_.Read(readAll());
    QPointer<EZprotocol> self(this);
    for (const SocketFrameReader::Command& command : commands) {
        // The script of the command before may have closed or deleted the socket; the remaining
        // commands are then dropped. self comes first, as the members are gone with the object.
        if (!self || killed_ || !started_)
            return;
        commandReceived(command.id, command.data);
    }
    // Checked after the loop, so commands returned along with the failure are still delivered.
    if (self && !killed_ && reader_.failed()) {
        // A peer that breaks the frame rules is cut off.
        abort();
        Event_Error(SocketErrorCodes::BadFrame);
    }
}

void EZprotocol::commandReceived(const QByteArray& id, const QByteArray& data)
{
    GameState& state = network_.state();
    // A direct socket passes an empty id, which leaves SocketCmdID as it was.
    if (!id.isEmpty())
        state.SocketCmdID = id;
    state.SocketCmdDATA = data;
    state.SocketID = MyIDnum;
    network_.runScripts(GameNetwork::ReceivedEvent);
}

void EZprotocol::Event_Error(int32_t code)
{
    if (killed_)
        return;
    GameState& state = network_.state();
    state.SocketID = MyIDnum;
    state.SocketError = code;
    QPointer<EZprotocol> self(this);
    network_.runScripts(GameNetwork::ErrorEvent);
    // Without a group the socket stays after an error and can be connected again.
    if (!self || killed_ || !group)
        return;
    // A group member that failed gives its number back and goes.
    network_.FreeSocket(MyIDnum - 1, this);
    Kill();
}
