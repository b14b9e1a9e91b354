#pragma once

#include <QTcpServer>
#include <functional>
#include <cstdint>

class GameNetwork;

// A listening group: each peer that connects to its port becomes a game
// socket under the lowest free socket number of its range (elements beginid
// to endid of the socket table). A peer that finds every number of the range
// taken is closed at once; the group says so once, whatever the number of them.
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

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int32_t freeElement() const;

    GameNetwork& network_;
    bool toldFull_ = false;
};
