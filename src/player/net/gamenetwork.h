#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class EZprotocol;
class GameState;
class QVSocketGroup;

// The sockets of a run: the socket table (socket number n is element n - 1)
// and the listening groups, in the order they were opened. Sockets and groups
// are its children; one that goes away is closed and deleted later, never
// under its own handlers.
class GameNetwork : public QObject
{
    Q_OBJECT
public:
    static constexpr int32_t SocketCount = 100;
    // Socket Connected, Socket Received and Socket Error.
    static constexpr int32_t ConnectedEvent = 11;
    static constexpr int32_t ReceivedEvent = 12;
    static constexpr int32_t ErrorEvent = 13;
    // What all sockets together may hold of frames not yet complete.
    static int64_t UnfinishedFrameBudget;

    using Clock = std::chrono::steady_clock;

    explicit GameNetwork(GameState& state);
    ~GameNetwork() override;

    GameState& state() const { return state_; }

    // Runs the current card's and then the global script of a socket event;
    // the game window fills it. With none, socket events run no script.
    std::function<void(int32_t event)> RunScripts;
    // The clock that frame time-outs are measured by; tests put in their own.
    std::function<Clock::time_point()> Now = Clock::now;

    // Element i (0 to 99) of the socket table, or nullptr.
    EZprotocol* socket(int32_t i) const;
    // A new socket under element i; one that had the number is closed.
    EZprotocol* CreateSocket(int32_t i, bool raw);
    // Puts a group's new member in element i.
    void PlaceSocket(int32_t i, EZprotocol* socket);
    // Empties element i; the socket there is closed and deleted later.
    void KillSocket(int32_t i);
    // Empties element i when it still holds that socket (left open).
    void FreeSocket(int32_t i, const EZprotocol* socket);

    // The bytes of unfinished frames that the sockets hold.
    int64_t UnfinishedFrameBytes() const;
    // While the unfinished frames pass the budget, cuts off the socket whose
    // frame has waited longest for its next bytes (SOCKETERROR 110); the
    // socket whose bytes just arrived goes last.
    void KeepFramesWithinBudget(const EZprotocol* arriving);
    // Cuts off every socket whose unfinished frame is past its deadline by
    // Now, then sets the alarm for the next deadline. Runs on that alarm, and
    // may run at any time (after Now jumps, say).
    void CheckFrameTimes();
    // Sets the alarm for the earliest frame deadline of the sockets.
    void WatchFrameTimes();

    const std::vector<QPointer<QVSocketGroup>>& SocketGroups() const { return groups_; }
    QVSocketGroup* CreateGroup(int32_t beginid, int32_t endid, bool raw);
    // Stops the group and forgets it (deleted later).
    void RemoveGroup(QVSocketGroup* group);

    // The end of a run: every group stops listening and every socket closes.
    void CloseAll();

    // The machine's address as scripts see it: a non-loopback IPv4 address
    // when there is one, else 127.0.0.1.
    static QString LocalAddress();

    void runScripts(int32_t event);

private:
    GameState& state_;
    std::array<QPointer<EZprotocol>, SocketCount> sockets_;
    std::vector<QPointer<QVSocketGroup>> groups_;
    QTimer frameAlarm_;
};
