#pragma once

#include <QString>

namespace Zentrova {
namespace Plugin {

// The host's time limits, from config/apphost.ini ([Host]) of the application
// folder; a missing file or key gives the default.
class HostSettings
{
public:
    HostSettings();

    // How long the page may take to load before the host reports -1 (LoadTimeoutMs).
    int LoadTimeoutMs() const { return m_loadTimeoutMs; }
    // How long a page's command waits for the shell (CallTimeoutMs): long
    // enough for a file dialog the merchant keeps open.
    int CallTimeoutMs() const { return m_callTimeoutMs; }
    // How long the host waits for the channel and the shell's Secrets (ChannelTimeoutMs).
    int ChannelTimeoutMs() const { return m_channelTimeoutMs; }

    static QString FilePath();

private:
    int m_loadTimeoutMs;
    int m_callTimeoutMs;
    int m_channelTimeoutMs;
};

} // namespace Plugin
} // namespace Zentrova
