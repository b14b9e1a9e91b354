#pragma once

#include "framework/clipboard/offerread.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QByteArrayList>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

// The X server's clipboard as another program holds it, read through a
// connection of its own, so that the wait is ours to bound: Qt's connection
// waits for each format as long as its owner takes and keeps at most what
// arrives before its own timeout. Each read ends by its deadline, whatever
// the owner does meanwhile (the X server's answers too are waited for only
// that long), and never fetches more than its size: the size of a value, and
// of each piece of an incremental transfer, is asked before it is fetched. A
// transfer left unfinished is ended by taking the requesting window away, as
// other programs do.
class X11Selection {
public:
    // A property's type beside its data: STRING is Latin-1, the rest as named.
    struct Data {
        OfferRead read;
        QByteArray type;
    };

    // The selection of that name (CLIPBOARD, PRIMARY); null when the X
    // server cannot be reached.
    static std::unique_ptr<X11Selection> open(const QByteArray& selection);
    ~X11Selection();
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    // The names of the targets the owner offers (none without an owner);
    // nullopt when the owner does not tell them in time.
    std::optional<QByteArrayList> targets(const QDeadlineTimer& deadline);
    // One target's data.
    Data read(const QByteArray& target, const QDeadlineTimer& deadline, qsizetype maxBytes);

    // Whether a program owns the selection: the X server tells at once.
    bool owned();
    // The moment the requests name (the X server's time); by default the
    // current one. A drag's source hands its data over for the moment of
    // the drop.
    void setTime(uint32_t time);
    // Asks the owner for the names of its targets and returns at once;
    // toldTargets() takes the answer when the connection has something to
    // read (fileDescriptor()), waiting for the X server's part of it until
    // the deadline.
    void askTargets(const QDeadlineTimer& deadline);
    // The names the owner told (none without an owner) once its answer has
    // come; nullopt while it has not, or when it comes in pieces. Never waits
    // for the owner.
    std::optional<QByteArrayList> toldTargets();
    int fileDescriptor() const;

private:
    X11Selection(xcb_connection_t* connection, uint32_t root, const QByteArray& selection);

    // Whether an incremental transfer's pieces are waited for.
    enum class Pieces { Awaited, NotAwaited };

    // None when the X server does not answer by the deadline.
    std::optional<uint32_t> atom(const QByteArray& name, const QDeadlineTimer& deadline);
    std::optional<QByteArrayList> atomNames(const QList<uint32_t>& atoms, const QDeadlineTimer& deadline);
    // A window of our own that asks for the data; made again after a
    // transfer is left, so its owner never mistakes the next one for it.
    void makeRequestor();
    struct Event;
    // An event already read, or none.
    std::unique_ptr<Event> queued();
    // The next event, or none once the deadline has passed.
    std::unique_ptr<Event> next(const QDeadlineTimer& deadline);
    // The owner's answer to the request: the property it wrote, 0 when it
    // refused; nullopt when it did not answer in time.
    std::optional<uint32_t> convert(uint32_t target, const QDeadlineTimer& deadline);
    void ask(uint32_t target);
    // The property of the event when it answers the request for that target.
    std::optional<uint32_t> answerIn(const Event& event, uint32_t target) const;
    // The data the owner wrote to the property it answered with.
    Data fetch(uint32_t answered, const QDeadlineTimer& deadline, qsizetype maxBytes, Pieces pieces);
    // What fetching the value of the property came to.
    struct Fetched {
        enum class Outcome {
            Whole, // the value, deleted with its last part
            Grown, // larger than the size asked: left, with its size then
            Gone,  // no such property
            Late,  // the X server did not answer in time
        };
        Outcome outcome = Outcome::Whole;
        QByteArray value;
        uint32_t type = 0;
        quint64 size = 0;
    };
    // The value of the property, of the size its head gave.
    Fetched fetchValue(quint64 size, const QDeadlineTimer& deadline);
    std::optional<QByteArrayList> namesOf(const Data& targets, const QDeadlineTimer& deadline);
    Data incremental(const QDeadlineTimer& deadline, qsizetype maxBytes);
    Data leave(OfferRead read);

    xcb_connection_t* connection_;
    uint32_t root_;
    uint32_t window_ = 0;
    uint32_t selection_;
    uint32_t property_;
    uint32_t incr_;
    uint32_t targets_;
    // When the X server's part of the answer to askTargets() is late.
    QDeadlineTimer toldBy_;
    uint32_t time_ = 0; // the current time
};
