/*
 * Works out where an increment search begins: StartFrom turns the stored end of the last search
 * into a start, and Clamp then pulls that start forward when it lies too far back.
 */
#include "TradePlugin/download/DownloadWindow.h"

#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace trade {

namespace {

const char kStoredFormat[] = "yyyy-MM-dd hh:mm:ss";
const int kDeduplicateBackDays = 15;

// The end of the month-less-a-week that begins at start.
QDateTime ReachOf(const QDateTime &start)
{
    // 10 March goes back to 3 March and reaches 3 April.
    return start.addDays(-7).addMonths(1);
}

} // namespace

QString DownloadWindow::IniGroup()
{
    return QStringLiteral("order");
}

QString DownloadWindow::IniKey(int mode)
{
    return mode != 0 ? QStringLiteral("allDownloadTime") : QStringLiteral("downloadTime");
}

QString DownloadWindow::ToStored(const QDateTime &end)
{
    return end.toString(QLatin1String(kStoredFormat));
}

QDateTime DownloadWindow::StartFrom(int mode, const QString &stored, const QDateTime &serverTime)
{
    // Empty or unreadable text parses to an invalid date, which selects the default start below.
    const QDateTime kept = QDateTime::fromString(stored, QLatin1String(kStoredFormat));
    if (!kept.isValid())
        return serverTime.addMonths(-1).addDays(7);
    return mode == 0 ? kept.addDays(-kDeduplicateBackDays) : kept;
}

QDateTime DownloadWindow::KeptStart(int mode)
{
    utils::IniSetting ini(IniPath());
    return StartFrom(mode, ini.GetText(IniGroup(), IniKey(mode)), utils::HubnestHelp::Instance()->GetServerTime());
}

QString DownloadWindow::IniPath()
{
    return network::config::GetTradeIniPath(network::config::CurrentUid());
}

QDateTime DownloadWindow::Clamp(const QDateTime &start, const QDateTime &now)
{
    QDateTime clamped = start;
    if (ReachOf(clamped) < now)
        clamped = now.addDays(7).addMonths(-1);
    // Month arithmetic can fall short. With now at 30 March of a non-leap year, the start becomes
    // 6 March, which reaches only 27 March; the 3 missing days move it to 9 March.
    const qint64 lost = ReachOf(clamped).daysTo(now);
    return lost > 0 ? clamped.addDays(lost) : clamped;
}

} // namespace trade
} // namespace Zentrova
