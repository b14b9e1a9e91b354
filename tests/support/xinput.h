#pragma once

#include "framework/windows/menuitem.h"
#include "support/eventually.h"
#include "support/xwindows.h"

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

// Real input on the X server, as a person's hands give it: xdotool presses
// the keys and the mouse, so a window manager sees them first.
namespace XInput {

// Runs xdotool with the arguments; its standard output, or nothing when it
// failed.
inline std::optional<QByteArray> xdotoolOutput(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(30000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return std::nullopt;
    return xdotool.readAllStandardOutput();
}

inline bool xdotool(const QStringList& arguments)
{
    return xdotoolOutput(arguments).has_value();
}

// The xdotool arguments of quick clicks of the left button where the pointer
// is: each press with its release at once, the window manager's moment
// between two clicks.
inline QStringList quickClicks(int count)
{
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("mouseup") << QStringLiteral("1")
                  << QStringLiteral("sleep") << QStringLiteral("0.05");
    return arguments;
}

// A real click of the left button at that point of the screen.
inline bool clickAt(const QPoint& point)
{
    return xdotool(QStringList{QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())} +
                   quickClicks(1));
}

// Opens the menu of the window's menu bar that holds the item with a click
// on its title: the open menu, or nullptr.
inline QMenu* openMenuOf(QWidget* window, const MenuItem* item)
{
    auto* bar = window->findChild<QMenuBar*>();
    if (!bar)
        return nullptr;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(item->action()))
            continue;
        if (clickAt(bar->mapToGlobal(bar->actionGeometry(title).center()))
            && eventually([menu] { return menu->isVisible(); }))
            return menu;
        return nullptr;
    }
    return nullptr;
}

// Opens the menu that holds the item and clicks the item, with the mouse.
inline bool clickMenuItem(QWidget* window, const MenuItem* item)
{
    QMenu* menu = openMenuOf(window, item);
    return menu && clickAt(menu->mapToGlobal(menu->actionGeometry(item->action()).center()));
}

// Asks the program that owns the window to close it, as a window manager's
// close button does: WM_DELETE_WINDOW, sent from a connection of its own.
inline bool askToClose(const QString& window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    bool sent = false;
    if (!xcb_connection_has_error(connection)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window.toULongLong(nullptr, 0));
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        if (message.type != XCB_ATOM_NONE && message.data.data32[0] != XCB_ATOM_NONE) {
            // Checked, so that the message has left once the answer is in.
            xcb_generic_error_t* error = xcb_request_check(
                connection, xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char*>(&message)));
            sent = !error;
            free(error);
        }
    }
    xcb_disconnect(connection);
    return sent;
}

// Gives the window the keyboard focus: through the window manager when one
// runs, else straight from the X server. True once the window has it.
inline bool focus(const QString& window)
{
    const bool managed = XWindows::windowManagerRuns();
    if (!xdotool({managed ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), window}))
        return false;
    return eventually([&] { return XWindows::focusedWindow() == window; });
}

} // namespace XInput
