/*
 * Opens a goods database in a fixed order: database library, current user, connection, write-ahead
 * log.
 */
#include "WarePlugin/Database/WareDbConnection.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/utils/DatabaseLoader.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/WriteAheadLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {
namespace database {

bool WareDbConnection::Open(const QString &dbName, QSqlDatabase &db)
{
    // Both checks come before GetDB, so without the library or a user db is left as the caller
    // passed it.
    Zentrova::database::DatabaseManage *manage = utils::DatabaseLoader::Instance()->GetManage();
    if (!manage) {
        ZLOG_ERROR("ware", QCoreApplication::translate("WareDbConnection", "未加载数据库模块，无法打开%1").arg(dbName));
        return false;
    }
    if (CurrentUid().isEmpty()) {
        ZLOG_ERROR("ware", QCoreApplication::translate("WareDbConnection", "没有当前用户，无法打开%1").arg(dbName));
        return false;
    }
    if (!manage->GetDB(QStringLiteral("商品管理"), dbName, db)) {
        ZLOG_ERROR("ware", QCoreApplication::translate("WareDbConnection", "打开数据库%1失败").arg(dbName));
        return false;
    }
    // Needs the opened connection, hence its place after GetDB; from here on the result is true.
    Zentrova::database::UseWriteAheadLog(db);
    return true;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
