#pragma once

#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {

// The folder of one plug-in, <application folder>/plugin/<name>, created with
// its missing parents; empty when it can be neither found nor created, or
// when name is not a single path component (empty, ".", "..", separators).
QString GetPluginDir(const QString &name);

} // namespace plugin
} // namespace core
} // namespace Zentrova
