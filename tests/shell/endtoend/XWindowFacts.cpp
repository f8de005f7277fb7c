/*
 * Asks the X server which windows belong to a process, where a window lies and which one has the
 * focus. Everything goes over one shared connection. Requests are sent in groups before their
 * answers are read, which saves a round trip for each, and Answer turns every reply into an owning
 * pointer that is empty on failure. A window may disappear at any moment, so each reply is tested
 * before use.
 */
#include "XWindowFacts.h"

#include "platform/x11embed/XcbConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Zentrova {
namespace test {

namespace {

struct FreeReply
{
    // Replies from xcb are allocated with malloc and must go back through free, not delete.
    void operator()(void *reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

const x11embed::XcbConnection &Connection()
{
    // Opened on first use and then kept until the program ends.
    static const x11embed::XcbConnection shared;
    return shared;
}

// A failed request comes back empty. Its error is freed here rather than left
// in the connection's event queue, which nobody reads: windows vanish while
// the tree is walked.
template <typename Reply, typename Cookie>
ReplyPtr<Reply> Answer(Reply *(*read)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    // The call yields a reply or an error, not both; freeing the one that stayed null does no
    // harm.
    ReplyPtr<Reply> reply(read(Connection().get(), cookie, &error));
    std::free(error);
    return reply;
}

bool OwnedBy(const xcb_get_property_reply_t *owner, quint32 pid)
{
    // A window without the property answers with format 0 and no data, so format and length are
    // checked before the value is read as a number.
    return owner && owner->format == 32 && xcb_get_property_value_length(owner) >= 4
           && *static_cast<const quint32 *>(xcb_get_property_value(owner)) == pid;
}

// The requests for all of a window's children go out before the first answer is read.
void CollectViewable(quint32 parent, quint32 pidAtom, quint32 pid, QList<XWindowFacts::Found> &found)
{
    xcb_connection_t *connection = Connection().get();
    const auto tree = Answer(xcb_query_tree_reply, xcb_query_tree(connection, parent));
    if (!tree)
        return;
    // The children lie inside the tree reply's memory, so the reply must live until the recursion
    // below is done.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_window_attributes_cookie_t> states;
    std::vector<xcb_get_property_cookie_t> owners;
    for (int i = 0; i < count; ++i) {
        states.push_back(xcb_get_window_attributes(connection, children[i]));
        // The length counts 32-bit units: 1 asks for the four bytes of one process id.
        owners.push_back(xcb_get_property(connection, 0, children[i], pidAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1));
    }
    for (int i = 0; i < count; ++i) {
        // Both answers are fetched before either is judged, so none stays behind in the
        // connection. Viewable means mapped with all its ancestors mapped too.
        const auto state = Answer(xcb_get_window_attributes_reply, states[size_t(i)]);
        const auto owner = Answer(xcb_get_property_reply, owners[size_t(i)]);
        if (state && state->map_state == XCB_MAP_STATE_VIEWABLE && OwnedBy(owner.get(), pid))
            found << XWindowFacts::Found{children[i], parent};
    }
    // The walk also enters windows that did not match, since a window manager's frame may hold the
    // process's window.
    for (int i = 0; i < count; ++i)
        CollectViewable(children[i], pidAtom, pid, found);
}

} // namespace

QList<XWindowFacts::Found> XWindowFacts::ViewableWindowsOf(qint64 pid)
{
    QList<Found> found;
    const quint32 pidAtom = Connection().Atom("_NET_WM_PID");
    // Without the atom no window can carry the property, so the list stays empty.
    if (pidAtom != 0)
        CollectViewable(Connection().Root(), pidAtom, quint32(pid), found);
    return found;
}

QRect XWindowFacts::ScreenGeometry(quint32 window)
{
    xcb_connection_t *connection = Connection().get();
    if (!connection || window == 0)
        return QRect();
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(connection, window);
    // The window's own origin in root terms: a window at 5,5 inside a parent whose inner corner is
    // at 100,200 gives 105,205, while its geometry alone says 5,5.
    const xcb_translate_coordinates_cookie_t cornerAsked =
        xcb_translate_coordinates(connection, window, Connection().Root(), 0, 0);
    const auto geometry = Answer(xcb_get_geometry_reply, geometryAsked);
    const auto tree = Answer(xcb_query_tree_reply, treeAsked);
    const auto corner = Answer(xcb_translate_coordinates_reply, cornerAsked);
    if (!geometry || !tree || !corner)
        return QRect();
    // A top-level window's place is its outer corner, a nested one's its inner corner in root terms.
    const QPoint topLeft =
        tree->parent == tree->root ? QPoint(geometry->x, geometry->y) : QPoint(corner->dst_x, corner->dst_y);
    return QRect(topLeft, QSize(geometry->width, geometry->height));
}

quint32 XWindowFacts::InputFocus()
{
    xcb_connection_t *connection = Connection().get();
    if (!connection)
        return 0;
    const auto focus = Answer(xcb_get_input_focus_reply, xcb_get_input_focus(connection));
    // The server may also answer 0 for no focus or 1 for the window under the pointer; both are
    // passed on as they are.
    return focus ? focus->focus : 0;
}

} // namespace test
} // namespace Zentrova
