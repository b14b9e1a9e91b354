#pragma once

#include "player/net/socketframereader.h"

#include <QByteArray>
#include <QPointer>
#include <QTcpSocket>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

class GameNetwork;
class QTcpServer;
class QVSocketGroup;

// A game socket: a command socket sends and receives framed commands, a
// direct socket (rawSocket) passes bytes through. Its connection, the
// commands or bytes it receives and its errors reach the game's Socket
// Connected, Socket Received and Socket Error scripts.
//
// Everything that arrived is delivered, in order, one command at a time:
// bytes that come while a script of the socket runs wait for it, and an error
// (the peer closing, say) is reported only after the commands before it. A
// peer that has begun a frame must send its next bytes within FrameTimeout,
// and the unfinished frames of all sockets share the network's budget, which
// cuts off the peers whose frames have waited longest; a peer cut off gets a
// Socket Error. A peer that leaves more than MaximumQueuedBytes of what the
// game sent unread is cut off too.
class EZprotocol : public QTcpSocket
{
    Q_OBJECT
public:
    // The frame limit of sockets made from now on.
    static int64_t MaximumFrameSize;
    // How long a begun frame may wait for its next bytes.
    static std::chrono::milliseconds FrameTimeout;
    // What the socket layer buffers for one socket while its scripts run.
    static constexpr int64_t ReadBufferSize = 256 * 1024;
    // What one socket may hold of what the game sent and the peer has not taken.
    static int64_t MaximumQueuedBytes;

    EZprotocol(GameNetwork& network, bool raw, QVSocketGroup* group = nullptr);
    ~EZprotocol() override;

    int32_t MyIDnum = 0;
    const bool rawSocket;
    const QPointer<QVSocketGroup> group;

    // Writes one command frame.
    void sendCommand(const QByteArray& id, const QByteArray& data);
    // Writes the bytes as they are. When they would take what waits for the
    // peer past MaximumQueuedBytes, the peer is cut off (SOCKETERROR 100)
    // and nothing more is sent; one write alone may pass it.
    void Send(const QByteArray& bytes);
    // Connects to the peer; the outcome comes as a Connected or Error event.
    void Connect(const QString& address, int32_t port);
    // Waits on the port (all interfaces) for one peer, which it takes over.
    void Listen(int32_t port);
    // Stops waiting and closes the connection; the socket may be used again.
    void Close();
    bool IsConnected() const { return state() == QAbstractSocket::ConnectedState; }
    // Takes over an accepted connection; its Connected event follows.
    bool Adopt(qintptr descriptor);
    // Closes the socket for good and deletes it later; no event of it runs
    // a script after this.
    void Kill();
    bool killed() const { return killed_; }
    // The bytes of an unfinished frame this socket holds.
    int64_t unfinishedFrameBytes() const { return reader_.held(); }
    // When the peer is cut off unless its frame goes on; none without an
    // unfinished frame.
    std::optional<std::chrono::steady_clock::time_point> frameDeadline() const;
    // Cuts the peer off with a time-out when its frame deadline has passed.
    void CheckFrameTime();
    // When the last bytes were read from the peer, by the network's clock.
    std::chrono::steady_clock::time_point lastByteAt() const { return lastByteAt_; }
    // Drops the unfinished frame and cuts the peer off: the commands it
    // completed are delivered first, then the Socket Error with code.
    void CutOff(int32_t code);

private:
    void Event_Connected();
    void Event_DataAvailable();
    void Event_Error(int32_t code);
    // Delivers what has arrived, then a pending error. Runs at the outermost
    // event of the socket only; nested events leave their work to it.
    void deliver();
    // Takes the next bytes from the socket layer into pending_.
    bool readMore();
    void commandReceived(const QByteArray& id, const QByteArray& data);
    void reportError(int32_t code);
    // Forgets what was read of the connection.
    void forgetStream();
    void stopListening();
    void queueError(int32_t code);

    GameNetwork& network_;
    SocketFrameReader reader_;
    QTcpServer* listener_ = nullptr;
    // The Connected event has run: data is delivered only after it.
    bool started_ = false;
    // An adopted connection waits for its Connected event.
    bool adopting_ = false;
    bool killed_ = false;
    // Commands read and not yet delivered.
    std::deque<SocketFrameReader::Command> pending_;
    // A script of this socket's events runs.
    bool delivering_ = false;
    // An error to report once the commands before it are delivered; 0 none.
    int32_t pendingError_ = 0;
    // The peer sent bytes that may not be read: they are dropped with the connection.
    bool cutOff_ = false;
    std::chrono::steady_clock::time_point lastByteAt_;
};
