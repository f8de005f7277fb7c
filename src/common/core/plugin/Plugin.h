#pragma once

#include "common/core/plugin/PLUGIN_USER_INFO.h"

#include <QObject>

class QWidget;

namespace Zentrova {
namespace core {
namespace plugin {

// The interface of a native plug-in's root object. The shell loads the
// library, casts the root object to this interface by its id, hands it the
// user record and asks it for the main widget, which the shell then owns.
class Plugin
{
public:
    virtual ~Plugin() = default;
    // Kept for the plug-ins' sake; the shell never calls it.
    virtual void Reserved() {}
    virtual void SetUserInfo(const PLUGIN_USER_INFO &info) = 0;
    // The plug-in's main widget, a PluginWidgetBase, without parent.
    virtual QWidget *CreateWidget() = 0;
};

} // namespace plugin
} // namespace core
} // namespace Zentrova

#define ZENTROVA_PLUGIN_IID "Zentrova.plugin.interface/1.0"
Q_DECLARE_INTERFACE(Zentrova::core::plugin::Plugin, ZENTROVA_PLUGIN_IID)
