#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>

class QLocalServer;
class QLocalSocket;

// One running editor per user and display. A later launch hands its documents
// to the running editor through a local socket in the user's runtime folder
// and ends; the running editor passes them on as opened documents.
//
// A message is the four bytes "QVod", the payload's length as a big-endian
// 32-bit number (at most maximumPayload), and the payload: each document's
// absolute path in UTF-8, ended by a zero byte. The running editor answers a
// message it takes with the single byte 'K'; anything else (another user, a
// wrong header or length, a path that is empty, relative or not UTF-8, bytes
// after the payload) is refused by closing the connection, as is a connection
// that has not sent its message within clientTimeout, or one beyond the
// maximumClients served at a time. The documents of connections that come
// close together are passed on together. When the server has to stop (the
// process ran out of handles), it listens again as soon as it can.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 maximumPayload = 1024 * 1024;
    static constexpr int maximumClients = 16;
    static std::chrono::milliseconds clientTimeout;
    // How often a server that stopped tries to listen again.
    static std::chrono::milliseconds relistenInterval;

    // <runtime folder>/viririv-<user id>-<platform and display>; empty when
    // there is no runtime folder.
    static QString defaultPath();

    explicit SingleInstance(const QString& path = defaultPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands the documents (absolute paths) to the running editor and returns
    // true when it took them. Otherwise this process becomes the running
    // editor, replacing a socket that nobody serves any more, and returns
    // false; it then runs alone when the socket cannot be set up.
    bool handOverOrListen(const QStringList& documents);
    bool isListening() const;

    static QByteArray encode(const QStringList& documents);
    // The paths of a payload; false when it is not a valid one.
    static bool decode(const QByteArray& payload, QStringList& documents);

signals:
    void documentsReceived(const QStringList& documents);

private:
    enum class HandOver { Taken, NoInstance, Failed };
    HandOver handOver(const QStringList& documents);
    bool listen();
    void accept();
    void read(QLocalSocket* socket);
    void pass(const QStringList& documents);
    void listenAgain();

    QString path_;
    QLocalServer* server_ = nullptr;
    int clients_ = 0;
    QStringList received_;
    QTimer relisten_;
};
