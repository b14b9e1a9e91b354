// Another program that holds the X clipboard with data of one type that it
// hands over only incrementally: it announces a size, then puts one piece of
// PIECE bytes, whatever it announced, then ends the transfer. Arguments: TYPE
// ANNOUNCED PIECE. Prints "offered" once the clipboard is its own, then
// "taken" when the requestor took the piece or "left" when it went away
// without taking it.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

xcb_connection_t* c = nullptr;

xcb_atom_t atom(const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void say(const char* what)
{
    std::puts(what);
    std::fflush(stdout);
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    int screenNumber = 0;
    c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i)
        xcb_screen_next(&screen);
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, 0, window, screen.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    const xcb_atom_t targets = atom("TARGETS");
    const xcb_atom_t incr = atom("INCR");
    const xcb_atom_t type = atom(argv[1]);
    const uint32_t announced = uint32_t(std::strtoul(argv[2], nullptr, 10));
    const std::vector<char> piece(std::strtoul(argv[3], nullptr, 10), 'x');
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
