#include "TradePlugin/core/TradePaths.h"

#include "common/network/config/UserPluginPaths.h"

#include <QObject>

namespace Zentrova {
namespace trade {

namespace {

QString TradePluginName()
{
    return QObject::tr("订单管理");
}

QString TradePluginFile(const QString &uid, const QString &fileName)
{
    const QString dir = GetTradePluginDir(uid);
    return dir.isEmpty() ? QString() : dir + fileName;
}

} // namespace

QString GetTradePluginDir(const QString &uid)
{
    return network::config::MakeUserPluginDir(uid, TradePluginName());
}

QString GetTradePluginPath(const QString &uid)
{
    return network::config::GetUserPluginDir(uid, TradePluginName());
}

QString GetSenderInfoIniPath(const QString &uid)
{
    return TradePluginFile(uid, QStringLiteral("senderInfo.ini"));
}

QString GetSortingCenterIniPath(const QString &uid)
{
    return TradePluginFile(uid, QStringLiteral("SortingCenterInfo.ini"));
}

} // namespace trade
} // namespace Zentrova
