#pragma once

#include <QMetaType>

namespace Zentrova {
namespace Plugin {

// The load result of a web plug-in as its sub-window reports it. Any other
// value the host reports is passed on unchanged, hence the fixed int type.
enum PLUGIN_ERR : int {
    PLUGIN_LOADED = 1,
    // The host reported a failed load, or its own load time-out.
    PLUGIN_LOAD_FAILED = -1,
    // The host program is missing or could not be started.
    PLUGIN_HOST_MISSING = -2,
    // The host crashed or ended with exit code 1.
    PLUGIN_HOST_BROKEN = -4,
};

} // namespace Plugin
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::Plugin::PLUGIN_ERR)
