#include "platform/x11embed/X11Embedding.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Zentrova {
namespace x11embed {

namespace {

struct XcbConnectionCloser
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

using XcbConnection = std::unique_ptr<xcb_connection_t, XcbConnectionCloser>;

// A connection of our own for queries, so that nothing depends on Qt's
// private platform interface. Null off the xcb platform.
XcbConnection Connect()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    XcbConnection connection(xcb_connect(nullptr, nullptr));
    if (connection && xcb_connection_has_error(connection.get()))
        return nullptr;
    return connection;
}

} // namespace

bool X11Embedding::WindowExists(quint32 window)
{
    XcbConnection connection = Connect();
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
    widget->winId();
    widget->windowHandle()->setParent(foreign);
    return foreign;
}

QRect X11Embedding::Geometry(quint32 window)
{
    XcbConnection connection = Connect();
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

} // namespace x11embed
} // namespace Zentrova
