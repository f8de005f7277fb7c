#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// What PluginLauncher needs of the window that hosts the plug-ins; the home
// page answers it with its window map and sub-windows.
class PluginLaunchView
{
public:
    virtual ~PluginLaunchView() = default;

    virtual bool HasPluginWindow(const QString &name) const = 0;
    // Brings the open window forward, shown normal when minimised.
    virtual void ActivateWindow(const QString &name) = 0;
    virtual void OpenAuthPage(int nPluginId) = 0;
    // False for a native plug-in: nothing opened.
    virtual bool OpenWebPlugin(int nPluginId) = 0;
    virtual void OpenNativePlugin(int nPluginId) = 0;
};

} // namespace mainframe
} // namespace Zentrova
