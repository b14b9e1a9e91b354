/*
 * Turns peers that connect to a listening port into game sockets in the network's shared socket
 * table. The table alone tells which numbers are taken, so the range is scanned again for each new
 * peer and no separate count has to be kept. Messages are queued to the event loop, so no dialog
 * opens inside the listen or accept call.
 */
#include "player/net/qvsocketgroup.h"

#include "framework/dialogs/dialogtools.h"
#include "player/net/ezprotocol.h"
#include "player/net/gamenetwork.h"

#include <QHostAddress>
#include <unistd.h>
#include <utility>

QVSocketGroup::QVSocketGroup(GameNetwork& network, int32_t beginid, int32_t endid, bool raw)
    : QTcpServer(&network), beginid(beginid), endid(endid), raw(raw), network_(network)
{
}

void QVSocketGroup::Listen(int32_t port)
{
    if (!listen(QHostAddress::Any, quint16(port)))
        QMetaObject::invokeMethod(
            this, [] { DialogTools::MsgBox(QStringLiteral("Listen error!")); }, Qt::QueuedConnection);
}

void QVSocketGroup::StopListening()
{
    close();
}

void QVSocketGroup::KillMembers(const std::function<void()>& yield)
{
    // Both ends belong to the range, and yield runs after empty numbers too.
    for (int32_t i = beginid; i <= endid; ++i) {
        if (network_.socket(i))
            network_.KillSocket(i);
        yield();
    }
}

int32_t QVSocketGroup::freeElement() const
{
    for (int32_t i = beginid; i <= endid; ++i) {
        if (!network_.socket(i))
            return i;
    }
    return -1;
}

void QVSocketGroup::incomingConnection(qintptr descriptor)
{
    const int32_t i = freeElement();
    if (i < 0) {
        // Every number is taken.
        ::close(int(descriptor));
        // exchange sets the flag as it reads it, so a burst of refused peers queues one message,
        // not one each.
        if (!std::exchange(toldFull_, true))
            QMetaObject::invokeMethod(
                this,
                [] {
                    DialogTools::Beep();
                    DialogTools::MsgBox(QStringLiteral("Socket Group Fatal Error"));
                },
                Qt::QueuedConnection);
        return;
    }
    auto* member = new EZprotocol(network_, raw, this);
    if (member->Adopt(descriptor)) {
        // The number a socket carries is one above its table element: element 4 holds MyIDnum 5.
        member->MyIDnum = i + 1;
        network_.PlaceSocket(i, member);
    } else {
        delete member;
    }
}
