#include "TradePlugin/Database/TradeDbStartup.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {

TradeDbStartup::Outcome TradeDbStartup::Run(const QString &venderId, const QString &uid)
{
    TradeDatabaseMgr *manager = TradeDatabaseMgr::Instance();
    if (!manager->InitTables())
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "初始化订单数据库失败！"));
    switch (manager->CheckVenderFile(venderId)) {
    case TradeInterface::OwnVender:
        return Ready;
    case TradeInterface::OtherVender:
        manager->SetOwnerName(uid);
        if (manager->DropAllTables() && manager->CheckVender(venderId) && manager->InitTables())
            return EmptiedForThisShop;
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "清空其他店铺的订单数据库失败！"));
        return ShopUnknown;
    case TradeInterface::VenderUnreadable:
        break;
    }
    ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbStartup", "无法确认订单数据库所属的店铺，保留其中的订单"));
    return ShopUnknown;
}

} // namespace database
} // namespace Zentrova
