/*
 * Asks the X server about windows by their id, and hangs a widget's native window beneath a
 * foreign one. The queries each open a connection, send one request and wait for the reply, so
 * they see the server's current state. An unknown id yields no reply, which becomes false, 0 or an
 * empty rectangle. EmbedInto works through Qt instead and uses WindowExists as its guard.
 */
#include "platform/x11embed/X11Embedding.h"

#include "platform/x11embed/XcbConnection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Zentrova {
namespace x11embed {

bool X11Embedding::WindowExists(quint32 window)
{
    const XcbConnection connection;
    if (!connection || window == 0)
        return false;
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection.get(), window);
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(connection.get(), cookie, nullptr);
    const bool exists = reply != nullptr;
    free(reply);
    return exists;
}

QWindow *X11Embedding::EmbedInto(QWidget *widget, quint32 parent)
{
    if (!WindowExists(parent))
        return nullptr;
    QWindow *foreign = QWindow::fromWinId(WId(parent));
    if (!foreign)
        return nullptr;
    // Called for its effect: winId creates the native window, without which windowHandle could be
    // null in the next line.
    widget->winId();
    widget->windowHandle()->setParent(foreign);
    return foreign;
}

QRect X11Embedding::Geometry(quint32 window)
{
    const XcbConnection connection;
    if (!connection || window == 0)
        return QRect();
    const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(connection.get(), window);
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(connection.get(), cookie, nullptr);
    if (!reply)
        return QRect();
    const QRect rect(reply->x, reply->y, reply->width, reply->height);
    free(reply);
    return rect;
}

quint32 X11Embedding::ParentOf(quint32 window)
{
    const XcbConnection connection;
    if (!connection || window == 0)
        return 0;
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(connection.get(), window);
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(connection.get(), cookie, nullptr);
    if (!reply)
        return 0;
    // A root window has no parent, so 0 is also the answer for it.
    const quint32 parent = reply->parent;
    free(reply);
    return parent;
}

bool X11Embedding::Raise(quint32 window)
{
    const XcbConnection connection;
    if (!connection || window == 0)
        return false;
    const quint32 above = XCB_STACK_MODE_ABOVE;
    // Configuring a window has no reply. The checked form lets xcb_request_check wait until the
    // server has handled it and return the error, or null on success.
    xcb_generic_error_t *error = xcb_request_check(
        connection.get(), xcb_configure_window_checked(connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
    free(error);
    return error == nullptr;
}

} // namespace x11embed
} // namespace Zentrova
