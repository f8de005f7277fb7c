#include "WarePlugin/Database/WareDbConnection.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/utils/DatabaseLoader.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace Zentrova {
namespace ware {
namespace database {

namespace {

// With a write-ahead log readers never wait for a writer, not even for a
// whole category download. The file keeps the mode; SQLite 3.7 and later,
// the sqlite3 program among them, read it as before. Asked once per
// connection; a switch refused while another connection holds a lock is
// asked again next time.
void UseWriteAheadLog(const QSqlDatabase &db)
{
    thread_local QSet<QString> switched;
    if (switched.contains(db.connectionName()))
        return;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        switched.insert(db.connectionName());
}

} // namespace

bool WareDbConnection::Open(const QString &dbName, QSqlDatabase &db)
{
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
    UseWriteAheadLog(db);
    return true;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
