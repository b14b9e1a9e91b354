/*
 * Sets the X11 property that tells the window manager which window another one belongs to. Nothing
 * happens off X11 or while either widget lacks a native window.
 */
#include "framework/windows/transientfor.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

void TransientFor::declare(const QWidget& window, const QWidget& owner)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.internalWinId() || !owner.internalWinId())
        return;
    const auto ownerId = xcb_window_t(owner.internalWinId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.internalWinId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    // xcb buffers requests; the flush sends this one now.
    xcb_flush(connection);
}
