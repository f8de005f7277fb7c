/*
 * Reads the three time limits once, in the constructor, so a changed file takes effect at the next
 * start of the host.
 */
#include "apphost/HostSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniTextFormat.h"

#include <QSettings>

namespace Zentrova {
namespace Plugin {

namespace {

const int kDefaultLoadTimeoutMs = 10000;
// 600000 ms, ten minutes.
const int kDefaultCallTimeoutMs = 10 * 60 * 1000;
const int kDefaultChannelTimeoutMs = 10000;

// A positive whole number of milliseconds, else the default.
int ReadMs(const QSettings &settings, const char *key, int defaultMs)
{
    bool ok = false;
    // "5000" gives 5000; a missing key, "0", "-5" or "5s" falls back to the default, so no limit
    // is ever zero or negative.
    const int value = settings.value(QLatin1String(key)).toString().toInt(&ok);
    return ok && value > 0 ? value : defaultMs;
}

} // namespace

HostSettings::HostSettings()
{
    QSettings settings(FilePath(), utils::IniTextFormat::Format());
    settings.beginGroup(QStringLiteral("Host"));
    m_loadTimeoutMs = ReadMs(settings, "LoadTimeoutMs", kDefaultLoadTimeoutMs);
    m_callTimeoutMs = ReadMs(settings, "CallTimeoutMs", kDefaultCallTimeoutMs);
    m_channelTimeoutMs = ReadMs(settings, "ChannelTimeoutMs", kDefaultChannelTimeoutMs);
}

QString HostSettings::FilePath()
{
    // Joined without a separator, so the folder has to end in a slash.
    return network::config::GetAppDirPath() + QStringLiteral("config/apphost.ini");
}

} // namespace Plugin
} // namespace Zentrova
