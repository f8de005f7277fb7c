/*
 * Takes the order database from the shared database manager and hands it out only after it has
 * opened and been switched to write-ahead logging; a failure ends in one log line and false.
 */
#include "TradePlugin/Database/TradeDbConnection.h"

#include "common/utils/DatabaseLoader.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/WriteAheadLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {

bool TradeDbConnection::Open(QSqlDatabase &db)
{
    DatabaseManage *manage = utils::DatabaseLoader::Instance()->GetManage();
    if (!manage) {
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbConnection", "未加载数据库模块，无法打开订单数据库"));
        return false;
    }
    // A handle that is not open counts as a failure too.
    if (!manage->GetDB(QStringLiteral("订单管理"), QStringLiteral("Trade"), db) || !db.isOpen()) {
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDbConnection", "打开订单数据库失败"));
        return false;
    }
    UseWriteAheadLog(db);
    return true;
}

} // namespace database
} // namespace Zentrova
