/*
 * Asks the X server whether a compositor runs, and brings a window to the front. Both calls open a
 * connection of their own, which closes when they return, and answer false if there is none.
 * Activate first finds out whether a window manager runs, as that decides between a message to it
 * and direct requests to the server.
 */
#include "platform/x11embed/X11Desktop.h"

#include "platform/x11embed/XcbConnection.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Zentrova {
namespace x11embed {

namespace {

// A window manager announces itself through a check window on the root.
bool WindowManagerRuns(const XcbConnection &connection)
{
    const quint32 check = connection.Atom("_NET_SUPPORTING_WM_CHECK");
    if (check == 0)
        return false;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection.get(), 0, connection.Root(), check, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection.get(), cookie, nullptr);
    // The property holds one 32-bit window id, so 4 bytes mean it is set. If it is missing or of
    // another type, the reply has length 0.
    const bool runs = reply && xcb_get_property_value_length(reply) == 4;
    free(reply);
    return runs;
}

// Source 2 marks the request as the user's own (a pager's), which window
// managers' focus-stealing prevention lets through.
void AskWindowManager(const XcbConnection &connection, quint32 window)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = connection.Atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // The event goes to the root window, with the masks under which a window manager listens
    // there; event.window only names the window meant.
    xcb_send_event(connection.get(), 0, connection.Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

void FocusDirectly(const XcbConnection &connection, quint32 window)
{
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // If the window later stops being viewable, this mode hands the focus to its parent.
    xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
}

} // namespace

bool X11Desktop::CompositorRunning()
{
    const XcbConnection connection;
    if (!connection)
        return false;
    // Each screen has its own selection: screen 0 gives _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(connection.ScreenNumber());
    const quint32 selection = connection.Atom(name.constData());
    if (selection == 0)
        return false;
    const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(connection.get(), selection);
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(connection.get(), cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    free(reply);
    return owned;
}

bool X11Desktop::Activate(quint32 window)
{
    const XcbConnection connection;
    if (!connection || window == 0)
        return false;
    if (WindowManagerRuns(connection))
        AskWindowManager(connection, window);
    else
        FocusDirectly(connection, window);
    // A round trip: the server has handled the requests before the connection closes.
    free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    // True means the requests were sent, not that the window became active: a window manager may
    // still decline.
    return true;
}

} // namespace x11embed
} // namespace Zentrova
