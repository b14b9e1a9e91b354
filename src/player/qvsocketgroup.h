#pragma once

#include <QTcpServer>
#include <functional>
#include <cstdint>

class GameNetwork;

// A listening group: each peer that connects to its port becomes a game
// socket under the lowest free socket number of its range (elements beginid
// to endid of the socket table). While every number of the range is taken it
// accepts nobody; waiting peers are taken as numbers come free.
class QVSocketGroup : public QTcpServer
{
    Q_OBJECT
public:
    QVSocketGroup(GameNetwork& network, int32_t beginid, int32_t endid, bool raw);

    const int32_t beginid;
    const int32_t endid;
    const bool raw;

    // Listens on all interfaces; a failure shows "Listen error!" later.
    void Listen(int32_t port);
    void StopListening();
    // Closes every socket in the group's range and frees its number.
    void KillMembers(const std::function<void()>& yield);
    bool contains(int32_t element) const { return element >= beginid && element <= endid; }
    // Accepting again once a number of the range is free.
    void NumberFreed();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int32_t freeElement() const;
    void updateAccepting();

    GameNetwork& network_;
};
