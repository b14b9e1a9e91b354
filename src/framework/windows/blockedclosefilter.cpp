/*
 * Closes a window on the X11 close request even though a modal window blocks it, if the window
 * asks for that. The watch method looks up the two protocol atoms and installs the filter; after
 * that nativeEventFilter narrows down each native event and leaves whatever does not match to Qt.
 */
#include "framework/windows/blockedclosefilter.h"

#include "framework/windows/window.h"

#include <QApplication>
#include <xcb/xcb.h>

namespace {
// Null before the application exists and on platforms other than X11.
xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

uint32_t atom(xcb_connection_t* c, const char* name)
{
    // Waits for the server's answer. The reply is null on failure and belongs to the caller, hence
    // the free.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const uint32_t found = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// As Qt decides it: a modal window other than this one is up.
bool blocked(const QWidget& window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->window() != &window;
}
}

void BlockedCloseFilter::watch()
{
    static BlockedCloseFilter* filter = nullptr;
    xcb_connection_t* c = connection();
    // Without an X connection nothing is installed, and a later call tries again.
    if (filter || !c)
        return;
    filter = new BlockedCloseFilter;
    filter->protocols_ = atom(c, "WM_PROTOCOLS");
    filter->deleteWindow_ = atom(c, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as a window manager's are, so it is masked
    // off before comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* sent = static_cast<const xcb_client_message_event_t*>(message);
    if (sent->format != 32 || sent->type != protocols_ || sent->data.data32[0] != deleteWindow_)
        return false;
    auto* window = qobject_cast<Window*>(QWidget::find(WId(sent->window)));
    // An id that is no widget of this process gives null, which the cast passes on.
    if (!window || !window->ClosedWhileBlocked() || window->closed() || !blocked(*window))
        return false;
    // Where Qt would have delivered it: the window system's closes come in
    // with input, on a turn of the event loop that takes input.
    const Window::Handling handling(static_cast<QObject*>(window));
    window->close();
    // True keeps Qt from handling the message as well.
    return true;
}
