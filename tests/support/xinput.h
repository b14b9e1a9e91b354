#pragma once

#include "framework/windows/menuitem.h"
#include "support/eventually.h"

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

// Real input on the X server, as a person's hands give it, and what the X
// server itself says of a window: xdotool presses the keys and the mouse, so
// a window manager sees them first.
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

inline bool windowManagerRuns()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id");
}

// The window's content area on the screen as the X server has it (without a
// window manager's frame), or an empty rectangle.
inline QRect screenGeometry(const QString& window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    int values[4] = {0, 0, 0, 0};
    const char* labels[4] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    int found = 0;
    for (const QByteArray& line : xwininfo.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        for (int i = 0; i < 4; ++i) {
            if (trimmed.startsWith(labels[i])) {
                values[i] = trimmed.mid(qstrlen(labels[i])).trimmed().toInt();
                ++found;
            }
        }
    }
    return found == 4 ? QRect(values[0], values[1], values[2], values[3]) : QRect();
}

// True when the X server maps the window and every window it lies in, so
// that it can show on the screen.
inline bool viewable(const QString& window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    return xwininfo.waitForFinished(10000) && xwininfo.exitCode() == 0 &&
           xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// Gives the window the keyboard focus: through the window manager when one
// runs, else straight from the X server. True once the window has it.
inline bool focus(const QString& window)
{
    const bool managed = windowManagerRuns();
    if (!xdotool({managed ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), window}))
        return false;
    return eventually([&] {
        const std::optional<QByteArray> focused = xdotoolOutput({QStringLiteral("getwindowfocus")});
        return focused && focused->trimmed() == window.toLatin1();
    });
}

// The top-level windows as the X server stacks them, front first: the window
// manager's clients when one runs, else the root window's children.
inline QList<quint64> stackedFrontToBack()
{
    QList<quint64> stacked;
    QProcess query;
    if (windowManagerRuns()) {
        query.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        if (!query.waitForFinished(10000) || query.exitCode() != 0)
            return {};
        // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x...", bottom first.
        const QByteArray output = query.readAllStandardOutput();
        for (const QByteArray& id : output.mid(output.indexOf('#') + 1).split(','))
            stacked.prepend(id.trimmed().toULongLong(nullptr, 16));
        return stacked;
    }
    query.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!query.waitForFinished(10000) || query.exitCode() != 0)
        return {};
    // One line per child, "     0x... "title": ...", front first.
    for (const QByteArray& line : query.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("0x"))
            stacked << trimmed.left(trimmed.indexOf(' ')).toULongLong(nullptr, 16);
    }
    return stacked;
}

} // namespace XInput
