#pragma once

#include <QtGlobal>

#include <memory>

struct xcb_connection_t;

namespace Zentrova {
namespace x11embed {

struct XcbConnectionCloser
{
    void operator()(xcb_connection_t *connection) const;
};

// A connection of our own to the X server the application shows its windows
// on, for questions to the server itself, so that nothing depends on Qt's
// private platform interface. Null off the xcb platform or when the server
// can't be reached.
class XcbConnection
{
public:
    XcbConnection();

    xcb_connection_t *get() const { return m_connection.get(); }
    explicit operator bool() const { return m_connection != nullptr; }
    // The default screen's number, as the display name gives it.
    int ScreenNumber() const { return m_screenNumber; }
    // That screen's root window; 0 without a connection.
    quint32 Root() const;
    // The atom of that name, 0 when the server can't tell.
    quint32 Atom(const char *name) const;

private:
    std::unique_ptr<xcb_connection_t, XcbConnectionCloser> m_connection;
    int m_screenNumber = 0;
};

} // namespace x11embed
} // namespace Zentrova
