// Another program that takes the X clipboard and then hangs, as a program
// stopped in a debugger: it answers no request for the clipboard's data. Given
// a delay in milliseconds and a text, it answers each request only that long
// after it came, offering the text as UTF8_STRING. Prints "owned" once the
// clipboard is its own, then "asked TARGET" for each request as it comes.
#include "xcbclipboardowner.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using XcbClipboardOwner::atom;

// The name in the reply has no terminating null, so its length goes along with it. A failed
// request gives an empty string. Events that arrive during this round trip stay in xcb's queue,
// where main's event loop picks them up.
std::string nameOf(xcb_connection_t* c, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "";
    std::free(reply);
    return name;
}

// Holds a copy of the event, since main frees the original long before the answer is due.
struct Request {
    xcb_selection_request_event_t event;
    Clock::time_point due;
};

}  // namespace

int main(int argc, char** argv)
{
    // A delay without a text counts as no arguments: the program then never answers.
    const bool answers = argc > 2;
    const std::chrono::milliseconds delay(answers ? std::atol(argv[1]) : 0);
    const std::string text = answers ? argv[2] : "";

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t window = XcbClipboardOwner::window(c, screenNumber);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t targets = atom(c, "TARGETS");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    // Asking back waits for the server, so "owned" is printed only after the server has handled
    // the claim.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owned = owner && owner->owner == window;
    std::free(owner);
    if (!owned)
        return 1;
    std::puts("owned");
    std::fflush(stdout);

    std::deque<Request> waiting;
    while (!xcb_connection_has_error(c)) {
        int timeout = -1;
        if (!waiting.empty()) {
            // Whole milliseconds, cut towards zero: 2.7 ms left waits 2, then the last 0.7 ms is
            // spent in polls of 0. An overdue request must give 0, as a negative timeout would
            // wait without end.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(waiting.front().due - Clock::now());
            timeout = int(std::max<long long>(0, left.count()));
        }
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&readable, 1, timeout);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The mask drops the top bit, which marks events sent by another client.
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
                std::printf("asked %s\n", nameOf(c, request->target).c_str());
                std::fflush(stdout);
                if (answers)
                    waiting.push_back({*request, Clock::now() + delay});
            }
            std::free(event);
        }
        // Every request gets the same delay, so the queue is in order of due time and the loop can
        // stop at the first one not yet due.
        while (!waiting.empty() && waiting.front().due <= Clock::now()) {
            const xcb_selection_request_event_t request = waiting.front().event;
            waiting.pop_front();
            // Older requestors may name no property; the target's atom then serves as the
            // property.
            xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2,
                                    offered);
            } else if (request.target == utf8) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8,
                                    uint32_t(text.size()), text.data());
            } else {
                property = XCB_ATOM_NONE;
            }
            // The notice follows the data, because the requestor reads the property once told.
            // Without the flush both could sit in the buffer while poll waits.
            XcbClipboardOwner::notify(c, request, property);
            xcb_flush(c);
        }
    }
    return 0;
}
