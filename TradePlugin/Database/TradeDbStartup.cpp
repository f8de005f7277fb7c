/*
 * Decides at start whether the stored orders belong to the shop now logged in. Run creates or
 * upgrades the tables, then asks whose file it is: an own file is ready, another shop's goes
 * through EmptyForThisShop, and an unreadable one is left alone.
 */
#include "TradePlugin/Database/TradeDbStartup.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {

TradeDbStartup::Outcome TradeDbStartup::Run(const QString &venderId, const QString &uid)
{
    TradeDatabaseMgr *manager = TradeDatabaseMgr::Instance();
    // A failure here is only logged; the vender check below still decides the outcome.
    if (!manager->InitTables())
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "初始化订单数据库失败！"));
    switch (manager->CheckVenderFile(venderId)) {
    case TradeInterface::OwnVender:
        return Ready;
    case TradeInterface::OtherVender:
        return EmptyForThisShop(venderId, uid);
    case TradeInterface::VenderUnreadable:
        break;
    }
    ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "无法确认订单数据库所属的店铺，保留其中的订单"));
    return ShopUnknown;
}

TradeDbStartup::Outcome TradeDbStartup::EmptyForThisShop(const QString &venderId, const QString &uid)
{
    TradeDatabaseMgr *manager = TradeDatabaseMgr::Instance();
    manager->SetOwnerName(uid);
    // The chain stops at the first failure, so tables are made again only after the drop succeeded
    // and the file answers for this shop.
    const bool emptied = manager->DropAllTables() && manager->CheckVender(venderId) && manager->InitTables();
    ForgetDownloadTimes(uid);
    if (!emptied)
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "删除数据库失败"));
    ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "检查订单数据库失败！"));
    return emptied ? EmptiedForThisShop : ShopUnknown;
}

// The other shop's download windows say nothing of this shop's orders: the
// automatic download starts again from its default window.
void TradeDbStartup::ForgetDownloadTimes(const QString &uid)
{
    // Without an ini path there is nothing to reset; otherwise both times are overwritten with an
    // empty text.
    const QString iniPath = network::config::GetTradeIniPath(uid);
    if (iniPath.isEmpty())
        return;
    utils::IniSetting ini(iniPath);
    ini.SetValue(QStringLiteral("order"), QStringLiteral("downloadTime"), QString());
    ini.SetValue(QStringLiteral("order"), QStringLiteral("allDownloadTime"), QString());
}

} // namespace database
} // namespace Zentrova
