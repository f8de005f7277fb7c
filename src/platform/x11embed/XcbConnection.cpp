/*
 * Opens a separate connection to the X server and keeps it until the object goes. Without one,
 * Root and Atom answer 0.
 */
#include "platform/x11embed/XcbConnection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Zentrova {
namespace x11embed {

void XcbConnectionCloser::operator()(xcb_connection_t *connection) const
{
    xcb_disconnect(connection);
}

XcbConnection::XcbConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    m_connection.reset(xcb_connect(nullptr, &m_screenNumber));
    // On failure xcb_connect still returns an object, in an error state, that must be
    // disconnected; reset does this and leaves the pointer null.
    if (m_connection && xcb_connection_has_error(m_connection.get()))
        m_connection.reset();
}

quint32 XcbConnection::Root() const
{
    if (!m_connection)
        return 0;
    // Screens can only be walked in order, so screen 2 takes two steps.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get()));
    for (int i = 0; i < m_screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : 0;
}

quint32 XcbConnection::Atom(const char *name) const
{
    if (!m_connection)
        return 0;
    // The 0 asks the server to create the atom if it doesn't exist yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(m_connection.get(), 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection.get(), cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}

} // namespace x11embed
} // namespace Zentrova
