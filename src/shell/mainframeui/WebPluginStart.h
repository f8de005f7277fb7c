#pragma once

class QString;

namespace Zentrova {

namespace Plugin {
class MdiSubWindow;
} // namespace Plugin

namespace mainframe {

// Starts a web plug-in's host for a sub-window that shows its loading page;
// a failed start or load puts the failure page in the window. Shared by the
// windows that open web plug-ins.
class WebPluginStart
{
public:
    // False when the catalogue has no such plug-in: nothing started.
    static bool Start(Plugin::MdiSubWindow *window, int nPluginId);
    static void ShowLoadFailure(Plugin::MdiSubWindow *window, const QString &name, int result);
};

} // namespace mainframe
} // namespace Zentrova
