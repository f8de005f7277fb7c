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

} // namespace

QString GetTradePluginDir(const QString &uid)
{
    return network::config::MakeUserPluginDir(uid, TradePluginName());
}

QString GetTradePluginPath(const QString &uid)
{
    return network::config::GetUserPluginDir(uid, TradePluginName());
}

} // namespace trade
} // namespace Zentrova
