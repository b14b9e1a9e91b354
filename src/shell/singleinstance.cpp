/*
 * Makes the first launch the server for its user and display, and later launches its clients. A
 * launch locks a file beside the socket path, tries to hand over its documents, and listens only
 * when nobody serves the path. In the server, accept ties each connection to read, which waits for
 * a whole message, checks and answers it, then gives the paths to pass. From there received_
 * collects them until the event loop emits the signal. A repeating timer started by listen revives
 * a server that has stopped.
 */
#include "shell/singleinstance.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>
#include <utility>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {
const QByteArray magic = QByteArrayLiteral("QVod");
constexpr int headerSize = 8;
constexpr char taken = 'K';
// Bounds each wait by itself, not the whole hand-over: the lock, the connection, each write and
// the answer may take five seconds apiece.
constexpr int waitMilliseconds = 5000;

// True when the process at the other end of the connection runs as this user.
bool sameUser(const QLocalSocket& socket)
{
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel supplies the peer's identity, so the client has no say in it. A failed query
    // counts as another user.
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t user = 0;
    gid_t group = 0;
    return getpeereid(int(socket.socketDescriptor()), &user, &group) == 0 && user == geteuid();
#else
    return true;
#endif
}

QString userId()
{
#if defined(Q_OS_UNIX)
    // The effective id, the same one that sameUser compares with.
    return QString::number(geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The window system and the display within it, e.g. "xcb-:0".
QString display()
{
    // On a platform other than xcb and wayland the name stays empty, and the result ends in the
    // hyphen. The prefix test also covers variants such as "wayland-egl".
    const QString platform = QGuiApplication::platformName();
    QString name;
    if (platform == QLatin1String("xcb"))
        name = qEnvironmentVariable("DISPLAY");
    else if (platform.startsWith(QLatin1String("wayland")))
        name = qEnvironmentVariable("WAYLAND_DISPLAY");
    return platform + QLatin1Char('-') + name;
}

QString fileNameSafe(QString text)
{
    for (QChar& c : text) {
        // Keeps ASCII letters, digits, dots and hyphens, so "1000-xcb-:0" becomes "1000-xcb-_0". A
        // slash in a display name can't add a folder to the path.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return text;
}

void refuse(QLocalSocket* socket)
{
    // Drops the connection at once, without waiting for unsent data. The object itself goes later,
    // because read calls this while handling the socket's own signal.
    socket->abort();
    socket->deleteLater();
}
}

std::chrono::milliseconds SingleInstance::clientTimeout = std::chrono::seconds(10);
std::chrono::milliseconds SingleInstance::relistenInterval = std::chrono::seconds(1);

QString SingleInstance::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/viririv-") + fileNameSafe(userId() + QLatin1Char('-') + display());
}

SingleInstance::SingleInstance(const QString& path, QObject* parent) : QObject(parent), path_(path)
{
    // Connected once here, but the timer first starts in listen, so a process that only hands over
    // never runs it.
    connect(&relisten_, &QTimer::timeout, this, &SingleInstance::listenAgain);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const
{
    // A server that failed to accept has closed its socket but still says it listens.
    return server_ && server_->isListening() && server_->socketDescriptor() != -1;
}

bool SingleInstance::handOverOrListen(const QStringList& documents)
{
    if (path_.isEmpty())
        return false;
    // Two launches at once: the second waits until the first listens.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // The lock is held until this method returns, so connecting and listening form one step for
    // other launches. A launch that can't get it in time runs alone.
    if (!lock.tryLock(waitMilliseconds))
        return false;
    switch (handOver(documents)) {
    case HandOver::Taken:
        return true;
    case HandOver::NoInstance:
        listen();
        return false;
    case HandOver::Failed:
        // Somebody may still be serving the path. Listening here would remove their socket, so
        // this process leaves it alone.
        return false;
    }
    return false;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& documents)
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(waitMilliseconds)) {
        const auto error = socket.error();
        // No socket at the path, or a leftover one that nobody serves, means the path is free.
        // Other errors, a timeout among them, don't prove that.
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
                   ? HandOver::NoInstance
                   : HandOver::Failed;
    }
    if (!sameUser(socket))
        return HandOver::Failed;
    socket.write(encode(documents));
    // Blocking waits do the work here, so the hand-over needs no running event loop.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(waitMilliseconds))
            return HandOver::Failed;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(waitMilliseconds))
            return HandOver::Failed;
    }
    // A server that refuses closes without a byte, which already ends in the failed wait above.
    return socket.read(1) == QByteArray(1, taken) ? HandOver::Taken : HandOver::Failed;
}

bool SingleInstance::listen()
{
    // What is left at the path belongs to an editor that has gone.
    QLocalServer::removeServer(path_);
    // Null on the first call. Later this also deletes the connections that are children of the old
    // server, and their destroyed signals bring clients_ back down.
    delete server_;
    server_ = new QLocalServer(this);
    // Has to be set before listen, which creates the socket with these access rights.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    const bool listening = server_->listen(path_);
    // The server closes for good when accepting fails (no handle left).
    relisten_.start(relistenInterval);
    // The timer is running even when listening failed, so a failed start is tried again too.
    return listening;
}

void SingleInstance::listenAgain()
{
    if (isListening())
        return;
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // Doesn't wait, since this runs in the editor's event loop. A held lock means a launch is
    // under way; the next tick tries again.
    if (!lock.tryLock(0))
        return;
    // A launch made in the meantime may serve the path now.
    QLocalSocket probe;
    probe.connectToServer(path_);
    // A connection made or still in progress means another process has the path. This one then
    // stops trying for good.
    if (probe.waitForConnected(0) || probe.state() == QLocalSocket::ConnectingState) {
        relisten_.stop();
        return;
    }
    listen();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!sameUser(*socket) || clients_ >= maximumClients) {
            refuse(socket);
            continue;
        }
        ++clients_;
        // Counted down when the object is destroyed, because a refusal, a timeout and a normal end
        // all lead there.
        connect(socket, &QObject::destroyed, this, [this] { --clients_; });
        // Room for one largest message, 8 + 1048576 bytes, so a client that keeps sending can't
        // make the buffer grow.
        socket->setReadBufferSize(headerSize + maximumPayload);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // The socket is the timer's context, so the timeout lapses if the socket is deleted first.
        QTimer::singleShot(clientTimeout, socket, [socket] { refuse(socket); });
        // Data may have arrived before readyRead was connected; without this call it could lie
        // there unnoticed.
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < headerSize)
        return;
    // Peeking leaves the header in place, so the next readyRead can parse it again if the payload
    // isn't complete yet.
    const QByteArray header = socket->peek(headerSize);
    const quint32 length = qFromBigEndian<quint32>(header.constData() + 4);
    if (!header.startsWith(magic) || length > maximumPayload) {
        refuse(socket);
        return;
    }
    if (socket->bytesAvailable() < headerSize + qint64(length))
        return;
    socket->skip(headerSize);
    QStringList documents;
    if (!decode(socket->read(length), documents) || socket->bytesAvailable() > 0) {
        refuse(socket);
        return;
    }
    // Answered before the documents are passed on, so the launch can end. Disconnecting still lets
    // pending bytes go out, and the disconnected signal then deletes the socket.
    socket->write(QByteArray(1, taken));
    socket->flush();
    socket->disconnectFromServer();
    pass(documents);
}

void SingleInstance::pass(const QStringList& documents)
{
    // Only the step from empty to filled queues a signal: if /a arrives and then /b before the
    // loop runs, one signal carries both. The list is emptied before the slots run, so documents
    // that arrive during them queue a new signal.
    const bool first = received_.isEmpty();
    received_ += documents;
    if (!first || received_.isEmpty())
        return;
    // Routing may ask questions; the launch that sent the documents does not
    // wait for them. Those that come before they are routed go with them.
    QMetaObject::invokeMethod(
        this, [this] { emit documentsReceived(std::exchange(received_, {})); }, Qt::QueuedConnection);
}

QByteArray SingleInstance::encode(const QStringList& documents)
{
    QByteArray payload;
    for (const QString& path : documents)
        payload += path.toUtf8() + '\0';
    QByteArray message = magic;
    // Adds four bytes without setting them; the next line writes the length there. For the single
    // path "/a" the payload is 3 bytes and the message 11.
    message.resize(headerSize);
    qToBigEndian<quint32>(quint32(payload.size()), message.data() + 4);
    return message + payload;
}

bool SingleInstance::decode(const QByteArray& payload, QStringList& documents)
{
    documents.clear();
    // With a zero byte certain at the end, the search below always finds one and end is never -1.
    if (!payload.isEmpty() && !payload.endsWith('\0'))
        return false;
    qsizetype start = 0;
    while (start < payload.size()) {
        const qsizetype end = payload.indexOf('\0', start);
        // A stateless decoder reports a character cut off at the end of a path as an error instead
        // of waiting for more bytes.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString path = utf8(QByteArrayView(payload).sliced(start, end - start));
        // Earlier paths stay in documents on failure, so the list counts only when the result is
        // true.
        if (utf8.hasError() || path.isEmpty() || !QDir::isAbsolutePath(path))
            return false;
        documents.append(path);
        start = end + 1;
    }
    return true;
}
