#pragma once

#include "base/CSingleton.h"

#include <QString>

namespace Zentrova {
namespace Plugin {

// What the web plug-in host keeps of its launch record and of the shell's
// Secrets frame; filled once at start-up, before anything reads it.
class AppInfo : public CSingleton<AppInfo>
{
    friend class CSingleton<AppInfo>;

public:
    // X11 id of the shell's sub-window the host window goes into.
    int parentWindow = 0;
    QString uid;
    QString nickname;
    // The shell's client identifier.
    QString assistantId;
    QString version;
    // The plug-in's token; it comes in the Secrets frame, never on the command line.
    QString token;
    // Socket path of the shell's host channel.
    QString channel;

private:
    AppInfo() = default;
};

} // namespace Plugin
} // namespace Zentrova
