#pragma once

#include "player/socketframereader.h"

#include <QByteArray>
#include <QPointer>
#include <QTcpSocket>
#include <cstdint>

class GameNetwork;
class QTcpServer;
class QVSocketGroup;

// A game socket: a command socket sends and receives framed commands, a
// direct socket (rawSocket) passes bytes through. Its connection, the
// commands or bytes it receives and its errors reach the game's Socket
// Connected, Socket Received and Socket Error scripts.
class EZprotocol : public QTcpSocket
{
    Q_OBJECT
public:
    // The frame limit of sockets made from now on.
    static int64_t MaximumFrameSize;

    EZprotocol(GameNetwork& network, bool raw, QVSocketGroup* group = nullptr);
    ~EZprotocol() override;

    int32_t MyIDnum = 0;
    const bool rawSocket;
    const QPointer<QVSocketGroup> group;

    // Writes one command frame.
    void sendCommand(const QByteArray& id, const QByteArray& data);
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

private:
    void Event_Connected();
    void Event_DataAvailable();
    void Event_Error(int32_t code);
    void commandReceived(const QByteArray& id, const QByteArray& data);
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
};
