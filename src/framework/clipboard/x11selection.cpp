#include "framework/clipboard/x11selection.h"

#include "framework/clipboard/xcbreply.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The most an owner's list of targets may hold: thousands of them.
constexpr qsizetype MaxTargetsBytes = 64 * 1024;

// Waits until the connection has something to read; false once the deadline
// has passed or the connection failed.
bool waitFor(xcb_connection_t* c, const QDeadlineTimer& deadline)
{
    if (xcb_connection_has_error(c) || deadline.hasExpired())
        return false;
    pollfd waiting{xcb_get_file_descriptor(c), POLLIN, 0};
    const qint64 left = deadline.remainingTime();
    ::poll(&waiting, 1, left < 0 ? -1 : int(std::min<qint64>(left, INT_MAX)));
    return true;
}

// The X server's reply to a request: null when it answered with an error;
// nullopt when it had not answered by the deadline (the reply is then left
// unread). The server answers late while another client keeps it busy, as an
// owner that keeps adding to a property does.
template <class T>
std::optional<XcbReply<T>> replyTo(xcb_connection_t* c, unsigned int sequence, const QDeadlineTimer& deadline)
{
    xcb_flush(c);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, sequence, &reply, &error)) {
            std::free(error);
            return XcbReply<T>(static_cast<T*>(reply));
        }
        if (!waitFor(c, deadline)) {
            xcb_discard_reply(c, sequence);
            return std::nullopt;
        }
    }
}

using PropertyReply = std::optional<XcbReply<xcb_get_property_reply_t>>;

// The property's value from that offset (in 32-bit words) as far as that
// many words, deleted when nothing is left after them.
PropertyReply property(xcb_connection_t* c, bool remove, xcb_window_t window, xcb_atom_t name, uint32_t longOffset,
                       uint32_t longLength, const QDeadlineTimer& deadline)
{
    const xcb_get_property_cookie_t asked =
        xcb_get_property(c, remove, window, name, XCB_GET_PROPERTY_TYPE_ANY, longOffset, longLength);
    return replyTo<xcb_get_property_reply_t>(c, asked.sequence, deadline);
}

// The most of a value one answer of the X server holds: a larger one is
// fetched a part at a time, each waited for by the deadline, and one that
// grows meanwhile is left after the part that shows it.
constexpr uint32_t PartWords = 256 * 1024;

}  // namespace

struct X11Selection::Event {
    XcbReply<xcb_generic_event_t> event;
    uint8_t type() const { return event->response_type & 0x7f; }
};

std::unique_ptr<X11Selection> X11Selection::open(const QByteArray& selection)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i)
        xcb_screen_next(&screen);
    return std::unique_ptr<X11Selection>(new X11Selection(connection, screen.data->root, selection));
}

X11Selection::X11Selection(xcb_connection_t* connection, uint32_t root, const QByteArray& selection)
    : connection_(connection), root_(root)
{
    // The X server's own answers, which no owner holds up.
    const QDeadlineTimer unbounded(QDeadlineTimer::Forever);
    selection_ = atom(selection, unbounded).value_or(XCB_ATOM_NONE);
    property_ = atom("VIRIRIV_PASTE", unbounded).value_or(XCB_ATOM_NONE);
    incr_ = atom("INCR", unbounded).value_or(XCB_ATOM_NONE);
    targets_ = atom("TARGETS", unbounded).value_or(XCB_ATOM_NONE);
    makeRequestor();
}

X11Selection::~X11Selection()
{
    // The server takes the window away with the connection.
    xcb_disconnect(connection_);
}

std::optional<uint32_t> X11Selection::atom(const QByteArray& name, const QDeadlineTimer& deadline)
{
    const xcb_intern_atom_cookie_t asked = xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData());
    const std::optional<XcbReply<xcb_intern_atom_reply_t>> reply =
        replyTo<xcb_intern_atom_reply_t>(connection_, asked.sequence, deadline);
    if (!reply)
        return std::nullopt;
    return *reply ? (*reply)->atom : uint32_t(XCB_ATOM_NONE);
}

std::optional<QByteArrayList> X11Selection::atomNames(const QList<uint32_t>& atoms, const QDeadlineTimer& deadline)
{
    QList<unsigned int> asked;
    for (const uint32_t atom : atoms)
        asked.append(xcb_get_atom_name(connection_, atom).sequence);
    // Asked all at once: one wait for the server, not one for each name.
    QByteArrayList names;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const std::optional<XcbReply<xcb_get_atom_name_reply_t>> reply =
            replyTo<xcb_get_atom_name_reply_t>(connection_, asked[i], deadline);
        if (!reply) {
            for (qsizetype left = i + 1; left < asked.size(); ++left)
                xcb_discard_reply(connection_, asked[left]);
            return std::nullopt;
        }
        names.append(*reply ? QByteArray(xcb_get_atom_name_name(reply->get()),
                                         xcb_get_atom_name_name_length(reply->get()))
                            : QByteArray());
    }
    return names;
}

void X11Selection::makeRequestor()
{
    if (window_ != 0)
        xcb_destroy_window(connection_, window_);
    window_ = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, 0, window_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
}

std::unique_ptr<X11Selection::Event> X11Selection::queued()
{
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    return event ? std::make_unique<Event>(Event{XcbReply<xcb_generic_event_t>(event)}) : nullptr;
}

std::unique_ptr<X11Selection::Event> X11Selection::next(const QDeadlineTimer& deadline)
{
    // Looked at before each event: however many keep coming, the deadline holds.
    while (!deadline.hasExpired()) {
        if (std::unique_ptr<Event> event = queued())
            return event;
        if (!waitFor(connection_, deadline))
            break;
    }
    return nullptr;
}

std::optional<uint32_t> X11Selection::convert(uint32_t target, const QDeadlineTimer& deadline)
{
    ask(target);
    while (const std::unique_ptr<Event> event = next(deadline)) {
        if (const std::optional<uint32_t> answered = answerIn(*event, target))
            return answered;
    }
    return std::nullopt;
}

void X11Selection::ask(uint32_t target)
{
    xcb_delete_property(connection_, window_, property_);
    xcb_convert_selection(connection_, window_, selection_, target, property_, time_);
    xcb_flush(connection_);
}

std::optional<uint32_t> X11Selection::answerIn(const Event& event, uint32_t target) const
{
    if (event.type() != XCB_SELECTION_NOTIFY)
        return std::nullopt;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.event.get());
    if (notify->requestor != window_ || notify->selection != selection_ || notify->target != target)
        return std::nullopt;
    return notify->property;
}

std::optional<QByteArrayList> X11Selection::targets(const QDeadlineTimer& deadline)
{
    return namesOf(read("TARGETS", deadline, MaxTargetsBytes), deadline);
}

bool X11Selection::owned()
{
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
    return reply && reply->owner != XCB_NONE;
}

void X11Selection::setTime(uint32_t time)
{
    time_ = time;
}

void X11Selection::askTargets(const QDeadlineTimer& deadline)
{
    toldBy_ = deadline;
    ask(targets_);
}

std::optional<QByteArrayList> X11Selection::toldTargets()
{
    // An answer already come is among the events read; none is waited for.
    while (const std::unique_ptr<Event> event = queued()) {
        if (const std::optional<uint32_t> answered = answerIn(*event, targets_))
            return namesOf(fetch(*answered, toldBy_, MaxTargetsBytes, Pieces::NotAwaited), toldBy_);
    }
    return std::nullopt;
}

int X11Selection::fileDescriptor() const
{
    return xcb_get_file_descriptor(connection_);
}

std::optional<QByteArrayList> X11Selection::namesOf(const Data& offered, const QDeadlineTimer& deadline)
{
    if (offered.read.outcome == OfferRead::Outcome::TooSlow)
        return std::nullopt;
    if (offered.read.outcome != OfferRead::Outcome::Read)
        return QByteArrayList();
    const QByteArray& atoms = offered.read.data;
    QList<uint32_t> listed;
    for (qsizetype at = 0; at + 4 <= atoms.size(); at += 4) {
        uint32_t atom;
        std::memcpy(&atom, atoms.constData() + at, 4);
        listed.append(atom);
    }
    std::optional<QByteArrayList> names = atomNames(listed, deadline);
    if (names)
        names->removeAll(QByteArray());
    return names;
}

X11Selection::Data X11Selection::read(const QByteArray& target, const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    const std::optional<uint32_t> name = atom(target, deadline);
    if (!name)
        return {OfferRead::tooSlow(), {}};
    const std::optional<uint32_t> answered = convert(*name, deadline);
    if (!answered)
        return leave(OfferRead::tooSlow());
    return fetch(*answered, deadline, maxBytes, Pieces::Awaited);
}

X11Selection::Data X11Selection::fetch(uint32_t answered, const QDeadlineTimer& deadline, qsizetype maxBytes,
                                       Pieces pieces)
{
    if (answered == XCB_ATOM_NONE)
        return {OfferRead::missing(), {}};
    // The size first: the data is fetched only when it may be taken.
    const PropertyReply head = property(connection_, false, window_, property_, 0, 0, deadline);
    if (!head)
        return leave(OfferRead::tooSlow());
    if (!*head || (*head)->type == XCB_ATOM_NONE)
        return {OfferRead::missing(), {}};
    if ((*head)->type == incr_)
        return pieces == Pieces::Awaited ? incremental(deadline, maxBytes) : leave(OfferRead::tooSlow());
    if ((*head)->bytes_after > quint64(maxBytes)) {
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
        return {OfferRead::tooLarge((*head)->bytes_after), {}};
    }
    const Fetched whole = fetchValue((*head)->bytes_after, deadline);
    if (whole.outcome == Fetched::Outcome::Late)
        return leave(OfferRead::tooSlow());
    if (whole.outcome == Fetched::Outcome::Gone)
        return {OfferRead::missing(), {}};
    // Grown since its size was asked: what is left is not fetched.
    if (whole.outcome == Fetched::Outcome::Grown)
        return leave(OfferRead::tooLarge(whole.size));
    const std::optional<QByteArrayList> type = atomNames({whole.type}, deadline);
    if (!type)
        return leave(OfferRead::tooSlow());
    return {OfferRead::read(whole.value), type->value(0)};
}

// The owner announces the size (at least; some announce none), then hands
// the data over in pieces, each once the one before was taken (its property
// deleted). Each piece costs the X server's answers, which an owner that
// keeps writing holds up: each is waited for by the deadline, as are the
// owner's pieces, however many notices of them come.
X11Selection::Data X11Selection::incremental(const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    const PropertyReply announcement = property(connection_, false, window_, property_, 0, 1, deadline);
    if (!announcement)
        return leave(OfferRead::tooSlow());
    if (!*announcement)
        return leave(OfferRead::missing());
    uint32_t announced = 0;
    if (xcb_get_property_value_length(announcement->get()) >= 4)
        std::memcpy(&announced, xcb_get_property_value(announcement->get()), 4);
    if (announced > quint64(maxBytes))
        return leave(OfferRead::tooLarge(announced));
    xcb_delete_property(connection_, window_, property_);
    xcb_flush(connection_);
    QByteArray data;
    data.reserve(announced);
    std::optional<QByteArray> type;
    while (const std::unique_ptr<Event> event = next(deadline)) {
        if (event->type() != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event->event.get());
        if (notify->window != window_ || notify->atom != property_ || notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        // Each piece's size first, as for the whole value: one past the bound is never fetched.
        const PropertyReply head = property(connection_, false, window_, property_, 0, 0, deadline);
        if (!head)
            break;
        if (!*head)
            return leave(OfferRead::missing());
        // The notice of a piece already taken: the end is a piece put empty, not a property gone.
        if ((*head)->type == XCB_ATOM_NONE)
            continue;
        if (quint64(data.size()) + (*head)->bytes_after > quint64(maxBytes))
            return leave(OfferRead::tooLarge(data.size() + (*head)->bytes_after));
        const Fetched piece = fetchValue((*head)->bytes_after, deadline);
        if (piece.outcome == Fetched::Outcome::Late)
            break;
        if (piece.outcome == Fetched::Outcome::Gone)
            continue;
        if (piece.outcome == Fetched::Outcome::Grown)
            return leave(OfferRead::tooLarge(data.size() + piece.size));
        if (!type) {
            const std::optional<QByteArrayList> name = atomNames({piece.type}, deadline);
            if (!name)
                break;
            type = name->value(0);
        }
        if (piece.value.isEmpty())
            return {OfferRead::read(data), *type};
        data.append(piece.value);
    }
    return leave(OfferRead::tooSlow());
}

X11Selection::Fetched X11Selection::fetchValue(quint64 size, const QDeadlineTimer& deadline)
{
    Fetched fetched;
    fetched.value.reserve(qsizetype(size));
    for (quint64 offset = 0;;) {
        const uint32_t words = uint32_t(std::min<quint64>((size - offset + 3) / 4, PartWords));
        // Deleted with its last part only: the server deletes nothing while more is left.
        const PropertyReply part = property(connection_, true, window_, property_, uint32_t(offset / 4), words, deadline);
        if (!part)
            return {Fetched::Outcome::Late, {}, 0, 0};
        if (!*part || (*part)->type == XCB_ATOM_NONE)
            return {Fetched::Outcome::Gone, {}, 0, 0};
        const int length = xcb_get_property_value_length(part->get());
        fetched.size = offset + quint64(length) + (*part)->bytes_after;
        if (fetched.size > size) {
            fetched.outcome = Fetched::Outcome::Grown;
            fetched.value.clear();
            return fetched;
        }
        fetched.type = (*part)->type;
        fetched.value.append(static_cast<const char*>(xcb_get_property_value(part->get())), length);
        offset += quint64(length);
        if ((*part)->bytes_after == 0 || length == 0)
            return fetched;
    }
}

X11Selection::Data X11Selection::leave(OfferRead read)
{
    makeRequestor();
    return {std::move(read), {}};
}
