// Another program that holds the X clipboard with data of one type that it
// hands over only incrementally: it announces a size, then puts one piece of
// PIECE bytes, whatever it announced, then ends the transfer. Arguments: TYPE
// ANNOUNCED PIECE. Prints "offered" once the clipboard is its own, then
// "taken" when the requestor took the piece or "left" when it went away
// without taking it.
//
// Given a count as well (TYPE ANNOUNCED PIECE APPENDS), it keeps adding
// PIECE bytes more to the piece it put, as fast as the X server takes them,
// without waiting for the piece to be taken, that many times or until the
// requestor goes away or a minute has passed, whichever comes first; then
// prints "appended N" with the count it added, and "left" when the requestor
// went away.
#include "xcbclipboardowner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

xcb_connection_t* c = nullptr;

xcb_atom_t atom(const char* name)
{
    return XcbClipboardOwner::atom(c, name);
}

void say(const char* what)
{
    std::puts(what);
    std::fflush(stdout);
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    XcbClipboardOwner::notify(c, request, property);
}

// Whether the window has gone, told by its destruction or by the error of a
// request made to it.
bool gone(xcb_window_t window)
{
    bool destroyed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == 0 || (type == XCB_DESTROY_NOTIFY
                          && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window))
            destroyed = true;
        std::free(event);
    }
    return destroyed || xcb_connection_has_error(c);
}

// Adds the piece to the property again and again; tells the count added,
// and whether the requestor went away meanwhile.
void append(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, const std::vector<char>& piece, long count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    long added = 0;
    bool left = false;
    while (added < count && std::chrono::steady_clock::now() < end && !(left = gone(requestor))) {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, requestor, property, type, 8, uint32_t(piece.size()),
                            piece.data());
        xcb_flush(c);
        ++added;
    }
    std::printf("appended %ld\n", added);
    if (left)
        std::puts("left");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    int screenNumber = 0;
    c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t window = XcbClipboardOwner::window(c, screenNumber);
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    const xcb_atom_t targets = atom("TARGETS");
    const xcb_atom_t incr = atom("INCR");
    const xcb_atom_t type = atom(argv[1]);
    const uint32_t announced = uint32_t(std::strtoul(argv[2], nullptr, 10));
    const std::vector<char> piece(std::strtoul(argv[3], nullptr, 10), 'x');
    const long appends = argc == 5 ? std::strtol(argv[4], nullptr, 10) : 0;
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    say("offered");

    // The transfer under way: its requestor's window and property, and what it waits for.
    enum class Step { None, Announced, PiecePut, EndPut } step = Step::None;
    xcb_window_t requestor = 0;
    xcb_atom_t property = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_REQUEST: {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, type};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                                    2, offered);
                notify(request, request.property);
            } else if (request.target == type && step == Step::None) {
                requestor = request.requestor;
                property = request.property;
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &mask);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, incr, 32, 1, &announced);
                notify(request, property);
                step = Step::Announced;
            } else {
                notify(request, XCB_ATOM_NONE);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change.window != requestor || change.atom != property || change.state != XCB_PROPERTY_DELETE)
                break;
            if (step == Step::Announced) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, 8, uint32_t(piece.size()),
                                    piece.data());
                step = Step::PiecePut;
                if (appends > 0)
                    append(requestor, property, type, piece, appends);
            } else if (step == Step::PiecePut) {
                say("taken");
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, 8, 0, nullptr);
                step = Step::EndPut;
            }
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == requestor && step == Step::PiecePut)
                say("left");
            break;
        default:
            break;
        }
        xcb_flush(c);
    }
    return 0;
}
