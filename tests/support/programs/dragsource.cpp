// Another program that drags data over the X server's windows (XDND, version
// 5). Arguments: TYPES (the targets it offers, separated by commas), then
// "never" to answer no request for the data, or DELAY SIZE FILL to answer
// each request for one of its targets DELAY milliseconds after it came with
// SIZE bytes of FILL repeated ("\n" in FILL is a line end), handed over
// incrementally past 256 KB. It takes commands on its input, one a line:
// "move X Y" moves the drag to that point of the screen (entering the window
// there first), "drop" drops it, "drop close" drops it and closes its
// connection at once, "leave" leaves, "propose ACTION" proposes that action
// (an XDND action's name, XdndActionCopy at first) from the next move on.
// It prints "ready" once it
// owns the drag's selection, "asked TARGET" for each request for the data as
// it comes, "status ACCEPTED ACTION" for each answer to a move and
// "finished ACCEPTED ACTION" when the drop is done; "nowhere" for a move
// over no window that takes drags.
#include "xcbclipboardowner.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t Piece = 256 * 1024;

xcb_connection_t* c = nullptr;
xcb_window_t root = 0;
xcb_window_t own = 0;

xcb_atom_t atom(const char* name)
{
    return XcbClipboardOwner::atom(c, name);
}

std::string nameOf(xcb_atom_t a)
{
    if (a == XCB_ATOM_NONE)
        return "None";
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "";
    std::free(reply);
    return name;
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void send(xcb_window_t to, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = type;
    const uint32_t data[] = {d0, d1, d2, d3, d4};
    std::memcpy(event.data.data32, data, sizeof data);
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The XDND version the window takes drags of; 0 when it takes none.
uint32_t awareVersion(xcb_window_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom("XdndAware"), XCB_ATOM_ATOM, 0, 1), nullptr);
    uint32_t version = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&version, xcb_get_property_value(reply), 4);
    std::free(reply);
    return version;
}

// The window under the point that takes drags, and its version.
std::pair<xcb_window_t, uint32_t> targetAt(int x, int y)
{
    xcb_window_t window = root;
    for (int depth = 0; depth < 32; ++depth) {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, root, window, int16_t(x), int16_t(y)), nullptr);
        const xcb_window_t child = reply ? reply->child : XCB_NONE;
        std::free(reply);
        if (child == XCB_NONE)
            return {0, 0};
        if (const uint32_t version = awareVersion(child))
            return {child, version};
        window = child;
    }
    return {0, 0};
}

// A moment of the X server's clock: the time of a change to our own window.
uint32_t serverTime()
{
    const xcb_atom_t stamp = atom("DRAGSOURCE_TIME");
    xcb_change_property(c, XCB_PROP_MODE_APPEND, own, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event, &std::free);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window == own && notify->atom == stamp)
                return notify->time;
        }
    }
    return XCB_CURRENT_TIME;
}

struct Answer {
    long delayMs = 0;
    uint64_t size = 0;
    std::string fill;
};

// A request waiting for its answer, and then the transfer of its data.
struct Transfer {
    xcb_selection_request_event_t request;
    Clock::time_point due;
    bool answered = false;
    uint64_t sent = 0;
    bool ended = false;
};

// The fill repeated past a piece's length, so that any piece is a slice of it.
const std::string& pattern(const Answer& answer)
{
    static std::string repeated;
    while (repeated.size() < Piece + answer.fill.size())
        repeated += answer.fill;
    return repeated;
}

std::vector<char> piece(const Answer& answer, uint64_t from, uint64_t length)
{
    const char* start = pattern(answer).data() + from % answer.fill.size();
    return std::vector<char>(start, start + length);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return 2;
    std::vector<std::string> typeNames;
    std::stringstream list(argv[1]);
    for (std::string name; std::getline(list, name, ',');)
        typeNames.push_back(name);
    const bool answers = argc == 5;
    Answer answer;
    if (answers) {
        answer.delayMs = std::atol(argv[2]);
        answer.size = std::strtoull(argv[3], nullptr, 10);
        for (const char* at = argv[4]; *at; ++at) {
            if (at[0] == '\\' && at[1] == 'n') {
                answer.fill += '\n';
                ++at;
            } else {
                answer.fill += *at;
            }
        }
        if (answer.fill.empty())
            answer.fill = "x";
    }

    int screenNumber = 0;
    c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i)
        xcb_screen_next(&screen);
    root = screen.data->root;
    own = XcbClipboardOwner::window(c, screenNumber);
    const uint32_t ownEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, own, XCB_CW_EVENT_MASK, &ownEvents);

    std::vector<xcb_atom_t> types;
    for (const std::string& name : typeNames)
        types.push_back(atom(name.c_str()));
    const xcb_atom_t selection = atom("XdndSelection");
    const xcb_atom_t enter = atom("XdndEnter");
    const xcb_atom_t position = atom("XdndPosition");
    const xcb_atom_t status = atom("XdndStatus");
    const xcb_atom_t leave = atom("XdndLeave");
    const xcb_atom_t drop = atom("XdndDrop");
    const xcb_atom_t finished = atom("XdndFinished");
    xcb_atom_t proposed = atom("XdndActionCopy");
    const xcb_atom_t incr = atom("INCR");
    if (types.size() > 3)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, own, atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                            uint32_t(types.size()), types.data());
    const uint32_t time = serverTime();
    xcb_set_selection_owner(c, own, selection, time);
    xcb_flush(c);
    say("ready");

    xcb_window_t target = 0;
    std::deque<Transfer> transfers;
    std::string input;
    bool inputOpen = true;
    while (!xcb_connection_has_error(c)) {
        int timeout = -1;
        for (const Transfer& transfer : transfers) {
            if (!transfer.answered) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.due - Clock::now());
                timeout = int(std::max<long long>(0, left.count()));
                break;
            }
        }
        pollfd ready[] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {inputOpen ? 0 : -1, POLLIN, 0}};
        ::poll(ready, 2, timeout);

        if (ready[1].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t got = ::read(0, buffer, sizeof buffer);
            if (got <= 0)
                inputOpen = false;
            else
                input.append(buffer, size_t(got));
        }
        for (size_t end; (end = input.find('\n')) != std::string::npos;) {
            std::stringstream command(input.substr(0, end));
            input.erase(0, end + 1);
            std::string verb;
            command >> verb;
            if (verb == "move") {
                int x = 0;
                int y = 0;
                command >> x >> y;
                const auto [under, version] = targetAt(x, y);
                if (under != target && target)
                    send(target, leave, own, 0, 0, 0, 0);
                if (under != target && under) {
                    const uint32_t flags = (std::min<uint32_t>(version, 5) << 24) | (types.size() > 3 ? 1 : 0);
                    send(under, enter, own, flags, types.size() > 0 ? types[0] : 0, types.size() > 1 ? types[1] : 0,
                         types.size() > 2 ? types[2] : 0);
                }
                target = under;
                if (!target)
                    say("nowhere");
                else
                    send(target, position, own, 0, (uint32_t(x) << 16) | uint32_t(y & 0xffff), time, proposed);
            } else if (verb == "drop" && target) {
                send(target, drop, own, 0, time, 0, 0);
                std::string then;
                if (command >> then && then == "close") {
                    // Once the X server has passed the drop on, as a program that quits syncs first.
                    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                    xcb_disconnect(c);
                    return 0;
                }
            } else if (verb == "propose") {
                std::string action;
                command >> action;
                proposed = atom(action.c_str());
            } else if (verb == "leave" && target) {
                send(target, leave, own, 0, 0, 0, 0);
                target = 0;
            }
        }

        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event, &std::free);
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST: {
                const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                say("asked " + nameOf(request.target));
                if (answers)
                    transfers.push_back({request, Clock::now() + std::chrono::milliseconds(answer.delayMs)});
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event);
                const uint32_t* data = message.data.data32;
                if (message.type == status)
                    say("status " + std::to_string(data[1] & 1) + " " + nameOf(data[4]));
                else if (message.type == finished) {
                    say("finished " + std::to_string(data[1] & 1) + " " + nameOf(data[2]));
                    target = 0;
                }
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                // The requestor took a piece: the next goes, then an empty one ends the transfer.
                const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (change.state != XCB_PROPERTY_DELETE)
                    break;
                for (Transfer& transfer : transfers) {
                    const xcb_selection_request_event_t& request = transfer.request;
                    if (!transfer.answered || change.window != request.requestor || change.atom != request.property)
                        continue;
                    const uint64_t length = std::min<uint64_t>(Piece, answer.size - transfer.sent);
                    const std::vector<char> bytes = piece(answer, transfer.sent, length);
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                        request.target, 8, uint32_t(length), bytes.data());
                    transfer.sent += length;
                    transfer.ended = length == 0;
                }
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const xcb_window_t gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
                for (Transfer& transfer : transfers) {
                    if (transfer.answered && transfer.request.requestor == gone)
                        transfer.ended = true;
                }
                break;
            }
            default:
                break;
            }
        }

        for (Transfer& transfer : transfers) {
            if (transfer.answered || transfer.due > Clock::now())
                continue;
            transfer.answered = true;
            const xcb_selection_request_event_t& request = transfer.request;
            const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
            transfer.request.property = property;
            if (std::find(types.begin(), types.end(), request.target) == types.end()) {
                XcbClipboardOwner::notify(c, request, XCB_ATOM_NONE);
                transfer.ended = true;
            } else if (answer.size <= Piece) {
                const std::vector<char> bytes = piece(answer, 0, answer.size);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                    uint32_t(bytes.size()), bytes.data());
                XcbClipboardOwner::notify(c, transfer.request, property);
                transfer.ended = true;
            } else {
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
                const uint32_t announced = uint32_t(std::min<uint64_t>(answer.size, UINT32_MAX));
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, incr, 32, 1, &announced);
                XcbClipboardOwner::notify(c, transfer.request, property);
            }
        }
        // The first waiting request goes first; the rest wait in turn.
        while (!transfers.empty() && transfers.front().ended)
            transfers.pop_front();
        xcb_flush(c);
    }
    return 0;
}
