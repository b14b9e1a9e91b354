#include "framework/clipboard/x11selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The most an owner's list of targets may hold: thousands of them.
constexpr qsizetype MaxTargetsBytes = 64 * 1024;

Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, bool remove, xcb_window_t window, xcb_atom_t name,
                                         uint32_t longLength)
{
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, remove, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, longLength), nullptr));
}

// The property's value as far as the size its head gave, deleted with it
// (the server deletes it only when nothing is left after what was fetched).
Reply<xcb_get_property_reply_t> fetchValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                           const xcb_get_property_reply_t& head)
{
    return property(c, true, window, name, uint32_t((quint64(head.bytes_after) + 3) / 4));
}

// The name the server gives for an atom asked for; empty when it gives none.
QByteArray nameOf(xcb_connection_t* c, xcb_get_atom_name_cookie_t asked)
{
    const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, asked, nullptr));
    if (!reply)
        return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

QByteArray valueOf(const xcb_get_property_reply_t& reply)
{
    return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)),
                      xcb_get_property_value_length(&reply));
}

}  // namespace

struct X11Selection::Event {
    Reply<xcb_generic_event_t> event;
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
    selection_ = atom(selection);
    property_ = atom("VIRIRIV_PASTE");
    incr_ = atom("INCR");
    makeRequestor();
}

X11Selection::~X11Selection()
{
    // The server takes the window away with the connection.
    xcb_disconnect(connection_);
}

uint32_t X11Selection::atom(const QByteArray& name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

QByteArray X11Selection::atomName(uint32_t atom)
{
    return nameOf(connection_, xcb_get_atom_name(connection_, atom));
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

std::unique_ptr<X11Selection::Event> X11Selection::next(const QDeadlineTimer& deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            return std::make_unique<Event>(Event{Reply<xcb_generic_event_t>(event)});
        if (xcb_connection_has_error(connection_) || deadline.hasExpired())
            return nullptr;
        pollfd waiting{xcb_get_file_descriptor(connection_), POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        ::poll(&waiting, 1, left < 0 ? -1 : int(std::min<qint64>(left, INT_MAX)));
    }
}

std::optional<uint32_t> X11Selection::convert(uint32_t target, const QDeadlineTimer& deadline)
{
    ask(target);
    return answer(target, deadline);
}

void X11Selection::ask(uint32_t target)
{
    xcb_delete_property(connection_, window_, property_);
    xcb_convert_selection(connection_, window_, selection_, target, property_, time_);
    xcb_flush(connection_);
}

std::optional<uint32_t> X11Selection::answer(uint32_t target, const QDeadlineTimer& deadline)
{
    while (const std::unique_ptr<Event> event = next(deadline)) {
        if (event->type() != XCB_SELECTION_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event->event.get());
        if (notify->requestor == window_ && notify->selection == selection_ && notify->target == target)
            return notify->property;
    }
    return std::nullopt;
}

std::optional<QByteArrayList> X11Selection::targets(const QDeadlineTimer& deadline)
{
    return namesOf(read("TARGETS", deadline, MaxTargetsBytes));
}

bool X11Selection::owned()
{
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
    return reply && reply->owner != XCB_NONE;
}

void X11Selection::setTime(uint32_t time)
{
    time_ = time;
}

void X11Selection::askTargets()
{
    ask(atom("TARGETS"));
}

std::optional<QByteArrayList> X11Selection::toldTargets()
{
    // An answer already come is in the connection's queue; none is waited for.
    const QDeadlineTimer now(0);
    const std::optional<uint32_t> answered = answer(atom("TARGETS"), now);
    if (!answered)
        return std::nullopt;
    return namesOf(fetch(*answered, now, MaxTargetsBytes));
}

int X11Selection::fileDescriptor() const
{
    return xcb_get_file_descriptor(connection_);
}

std::optional<QByteArrayList> X11Selection::namesOf(const Data& offered)
{
    QByteArrayList names;
    if (offered.read.outcome == OfferRead::Outcome::TooSlow)
        return std::nullopt;
    if (offered.read.outcome != OfferRead::Outcome::Read)
        return names;
    const QByteArray& atoms = offered.read.data;
    QList<xcb_get_atom_name_cookie_t> asked;
    for (qsizetype at = 0; at + 4 <= atoms.size(); at += 4) {
        uint32_t atom;
        std::memcpy(&atom, atoms.constData() + at, 4);
        asked.append(xcb_get_atom_name(connection_, atom));
    }
    // Asked all at once: one wait for the server, not one for each name.
    for (const xcb_get_atom_name_cookie_t& cookie : asked) {
        if (const QByteArray name = nameOf(connection_, cookie); !name.isEmpty())
            names.append(name);
    }
    return names;
}

X11Selection::Data X11Selection::read(const QByteArray& target, const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    const std::optional<uint32_t> answered = convert(atom(target), deadline);
    if (!answered)
        return leave(OfferRead::tooSlow());
    return fetch(*answered, deadline, maxBytes);
}

X11Selection::Data X11Selection::fetch(uint32_t answered, const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    if (answered == XCB_ATOM_NONE)
        return {OfferRead::missing(), {}};
    // The size first: the data is fetched only when it may be taken.
    const Reply<xcb_get_property_reply_t> head = property(connection_, false, window_, property_, 0);
    if (!head || head->type == XCB_ATOM_NONE)
        return {OfferRead::missing(), {}};
    if (head->type == incr_)
        return incremental(deadline, maxBytes);
    if (head->bytes_after > quint64(maxBytes)) {
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
        return {OfferRead::tooLarge(head->bytes_after), {}};
    }
    const Reply<xcb_get_property_reply_t> whole = fetchValue(connection_, window_, property_, *head);
    if (!whole)
        return {OfferRead::missing(), {}};
    // Grown since its size was asked: what is left is not fetched.
    if (whole->bytes_after > 0)
        return leave(OfferRead::tooLarge(head->bytes_after + whole->bytes_after));
    return {OfferRead::read(valueOf(*whole)), atomName(whole->type)};
}

// The owner announces the size (at least; some announce none), then hands
// the data over in pieces, each once the one before was taken (its property
// deleted).
X11Selection::Data X11Selection::incremental(const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    const Reply<xcb_get_property_reply_t> announcement = property(connection_, false, window_, property_, 1);
    if (!announcement)
        return leave(OfferRead::missing());
    uint32_t announced = 0;
    if (xcb_get_property_value_length(announcement.get()) >= 4)
        std::memcpy(&announced, xcb_get_property_value(announcement.get()), 4);
    if (announced > quint64(maxBytes))
        return leave(OfferRead::tooLarge(announced));
    xcb_delete_property(connection_, window_, property_);
    xcb_flush(connection_);
    QByteArray data;
    data.reserve(announced);
    QByteArray type;
    while (const std::unique_ptr<Event> event = next(deadline)) {
        if (event->type() != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event->event.get());
        if (notify->window != window_ || notify->atom != property_ || notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        // Each piece's size first, as for the whole value: one past the bound is never fetched.
        const Reply<xcb_get_property_reply_t> head = property(connection_, false, window_, property_, 0);
        if (!head)
            return leave(OfferRead::missing());
        if (quint64(data.size()) + head->bytes_after > quint64(maxBytes))
            return leave(OfferRead::tooLarge(data.size() + head->bytes_after));
        const Reply<xcb_get_property_reply_t> piece = fetchValue(connection_, window_, property_, *head);
        if (!piece)
            return leave(OfferRead::missing());
        if (piece->bytes_after > 0)
            return leave(OfferRead::tooLarge(data.size() + head->bytes_after + piece->bytes_after));
        const int length = xcb_get_property_value_length(piece.get());
        if (length == 0)
            return {OfferRead::read(data), type.isEmpty() ? atomName(piece->type) : type};
        if (type.isEmpty())
            type = atomName(piece->type);
        data.append(static_cast<const char*>(xcb_get_property_value(piece.get())), length);
    }
    return leave(OfferRead::tooSlow());
}

X11Selection::Data X11Selection::leave(OfferRead read)
{
    makeRequestor();
    return {std::move(read), {}};
}
