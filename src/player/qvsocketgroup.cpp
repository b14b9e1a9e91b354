/*
 * Turns peers that connect to a listening port into game sockets in the network's shared socket
 * table, and pauses the listener while the range is full. updateAccepting decides this from the
 * table itself, after each incoming connection and on NumberFreed. A paused listener gets no
 * incomingConnection calls, so NumberFreed has to come after the table element is emptied for
 * waiting peers to be taken.
 */
#include "player/qvsocketgroup.h"

#include "framework/dialogbackend.h"
#include "framework/dialogtools.h"
#include "player/ezprotocol.h"
#include "player/gamenetwork.h"

#include <QHostAddress>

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
    for (int32_t i = beginid; i <= endid; ++i) {
        if (network_.socket(i))
            network_.KillSocket(i);
        // Runs for empty numbers as well, once for each number of the range.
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

void QVSocketGroup::updateAccepting()
{
    // Pausing and resuming concern only a listener that is open.
    if (!isListening())
        return;
    if (freeElement() < 0)
        pauseAccepting();
    else
        resumeAccepting();
}

void QVSocketGroup::NumberFreed()
{
    updateAccepting();
}

void QVSocketGroup::incomingConnection(qintptr descriptor)
{
    auto* member = new EZprotocol(network_, raw, this);
    const int32_t i = freeElement();
    if (i < 0) {
        // Every number is taken (a script made sockets in the range).
        member->MyIDnum = -1;
        member->setSocketDescriptor(descriptor);
        member->Kill();
        QMetaObject::invokeMethod(
            this,
            [] {
                DialogBackend::current().beep();
                DialogTools::MsgBox(QStringLiteral("Socket Group Fatal Error"));
            },
            Qt::QueuedConnection);
    } else if (member->Adopt(descriptor)) {
        // Numbers run one above table elements: element 4 holds MyIDnum 5.
        member->MyIDnum = i + 1;
        network_.PlaceSocket(i, member);
    } else {
        delete member;
    }
    // The peer just placed may have taken the last free number, so the listener must pause before
    // another arrives.
    updateAccepting();
}
