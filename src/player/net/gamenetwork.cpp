/*
 * Holds the numbered sockets and listening groups, and enforces the limits that span sockets: one
 * byte budget for unfinished frames and one timer for the earliest frame deadline. Sockets call in
 * after reading or delivering, and the network answers by cutting peers off or setting the timer
 * anew. Table entries are guarded pointers that become null when a socket is destroyed. Scripts
 * may change the table during a walk, so code that can run them works on a copy.
 */
#include "player/net/gamenetwork.h"

#include "player/net/ezprotocol.h"
#include "player/net/qvsocketgroup.h"
#include "player/net/socketerrorcodes.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>
#include <optional>
#include <utility>

int64_t GameNetwork::UnfinishedFrameBudget = 64 * 1024 * 1024;

GameNetwork::GameNetwork(GameState& state) : state_(state)
{
    // One shot is enough, because WatchFrameTimes starts the timer again for whichever deadline is
    // then the earliest.
    frameAlarm_.setSingleShot(true);
    connect(&frameAlarm_, &QTimer::timeout, this, &GameNetwork::CheckFrameTimes);
}

GameNetwork::~GameNetwork() = default;

EZprotocol* GameNetwork::socket(int32_t i) const
{
    if (i < 0 || i >= SocketCount)
        return nullptr;
    EZprotocol* s = sockets_[size_t(i)];
    // A killed socket can remain in the table until its deferred deletion, so it is treated as
    // absent here.
    return s && !s->killed() ? s : nullptr;
}

EZprotocol* GameNetwork::CreateSocket(int32_t i, bool raw)
{
    // The index is used unchecked and must be 0 to 99. Kill defers deletion, so a script of the
    // old socket may itself ask for the replacement.
    if (sockets_[size_t(i)])
        sockets_[size_t(i)]->Kill();
    auto* s = new EZprotocol(*this, raw);
    s->MyIDnum = i + 1;
    sockets_[size_t(i)] = s;
    return s;
}

void GameNetwork::PlaceSocket(int32_t i, EZprotocol* socket)
{
    sockets_[size_t(i)] = socket;
}

void GameNetwork::KillSocket(int32_t i)
{
    // The element is emptied first, so whatever closing sets off already finds the number free.
    QPointer<EZprotocol> s = std::exchange(sockets_[size_t(i)], nullptr);
    if (s)
        s->Kill();
}

void GameNetwork::FreeSocket(int32_t i, const EZprotocol* socket)
{
    // The identity test matters because a script may have put another socket under this number,
    // which must stay.
    if (i < 0 || i >= SocketCount || sockets_[size_t(i)] != socket)
        return;
    sockets_[size_t(i)] = nullptr;
}

int64_t GameNetwork::UnfinishedFrameBytes() const
{
    int64_t total = 0;
    for (const QPointer<EZprotocol>& s : sockets_) {
        if (s)
            total += s->unfinishedFrameBytes();
    }
    return total;
}

void GameNetwork::KeepFramesWithinBudget(const EZprotocol* arriving)
{
    // The order in which holders go: the one that sent, last; then the
    // longest wait for a next byte; then the larger frame.
    const auto goesBefore = [arriving](const EZprotocol* a, const EZprotocol* b) {
        // True when exactly one of the two is the sender; the other one then goes first.
        if ((a == arriving) != (b == arriving))
            return b == arriving;
        if (a->lastByteAt() != b->lastByteAt())
            return a->lastByteAt() < b->lastByteAt();
        return a->unfinishedFrameBytes() > b->unfinishedFrameBytes();
    };
    // With 64 MiB allowed and 30, 25 and 15 held, cutting the 25 leaves 45 and the loop ends;
    // exactly 64 is kept. CutOff only queues its delivery, so no script runs during this walk.
    for (int64_t total = UnfinishedFrameBytes(); total > UnfinishedFrameBudget;) {
        EZprotocol* next = nullptr;
        for (const QPointer<EZprotocol>& s : sockets_) {
            if (s && s->unfinishedFrameBytes() > 0 && (!next || goesBefore(s, next)))
                next = s;
        }
        if (!next)
            return;
        // Subtracted before CutOff, which resets the reader and with it the count.
        total -= next->unfinishedFrameBytes();
        next->CutOff(SocketErrorCodes::BadFrame);
    }
}

void GameNetwork::CheckFrameTimes()
{
    // A script may also destroy the network itself, so this is checked after each socket before
    // any member is used.
    QPointer<GameNetwork> self(this);
    std::vector<QPointer<EZprotocol>> waiting;
    for (const QPointer<EZprotocol>& s : sockets_) {
        if (s && s->frameDeadline())
            waiting.push_back(s);
    }
    // Their Socket Error scripts may close or kill any socket.
    for (const QPointer<EZprotocol>& s : waiting) {
        if (s)
            s->CheckFrameTime();
        if (!self)
            return;
    }
    WatchFrameTimes();
}

void GameNetwork::WatchFrameTimes()
{
    std::optional<Clock::time_point> earliest;
    for (const QPointer<EZprotocol>& s : sockets_) {
        if (!s)
            continue;
        if (const std::optional<Clock::time_point> deadline = s->frameDeadline(); deadline && (!earliest || *deadline < *earliest))
            earliest = deadline;
    }
    if (!earliest) {
        frameAlarm_.stop();
        return;
    }
    // Rounded up so the timer is not set short of the deadline: 1.2 ms becomes 2. A deadline
    // already past gives a negative wait, raised to 0 so that the check runs from the event loop
    // soon.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*earliest - Now());
    frameAlarm_.start(std::max(wait, std::chrono::milliseconds(0)));
}

QVSocketGroup* GameNetwork::CreateGroup(int32_t beginid, int32_t endid, bool raw)
{
    auto* group = new QVSocketGroup(*this, beginid, endid, raw);
    groups_.push_back(group);
    return group;
}

void GameNetwork::RemoveGroup(QVSocketGroup* group)
{
    const auto at = std::find(groups_.begin(), groups_.end(), group);
    if (at != groups_.end())
        groups_.erase(at);
    // A group that is not in the list is still stopped and deleted.
    if (group) {
        group->StopListening();
        group->deleteLater();
    }
}

void GameNetwork::CloseAll()
{
    // Groups stop first, so no new peer arrives while the sockets close. The sockets are closed,
    // not killed, and keep their numbers.
    for (const QPointer<QVSocketGroup>& group : groups_) {
        if (group)
            group->StopListening();
    }
    for (const QPointer<EZprotocol>& s : sockets_) {
        if (s)
            s->Close();
    }
}

QString GameNetwork::LocalAddress()
{
    // The first match in the system's order is taken, so with several adapters that order decides.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

void GameNetwork::runScripts(int32_t event)
{
    // Calling an empty std::function would throw, hence the test.
    if (RunScripts)
        RunScripts(event);
}
