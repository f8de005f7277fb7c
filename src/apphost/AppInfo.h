#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/LaunchRecord.h"

namespace Zentrova {
namespace Plugin {

// What the web plug-in host keeps of its launch record, with the plug-in's
// token from the shell's Secrets frame in its token; filled once at
// start-up, before anything reads it.
class AppInfo : public CSingleton<AppInfo>
{
    friend class CSingleton<AppInfo>;

public:
    core::plugin::LaunchRecord launch;

private:
    AppInfo() = default;
};

} // namespace Plugin
} // namespace Zentrova
