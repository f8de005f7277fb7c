/*
 * Keeps the user's messages in three SQLite tables reached over one shared connection.
 * CheckCreateTable has to run before the other operations: it makes the missing tables in a
 * transaction, then, once that is committed, upgrades an older file and adds the indexes. From
 * then on a call goes straight to the object for its table, and that object's result comes back
 * unchanged. The class itself caches no messages, so two instances over the same file share their
 * state through the file alone.
 */
#include "database/MsgDb.h"

#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"
#include "database/SqlBatch.h"
#include "database/dml/MsgItemDml.h"
#include "database/dml/ServiceNoMsgItemDml.h"
#include "database/dml/TempMsgItemDml.h"

#include <QSqlRecord>

namespace Zentrova {
namespace database {

// A QSqlDatabase copy is a handle to the same connection, so the three table objects and the
// transaction in CheckCreateTable work on one connection.
MsgDb::MsgDb(const QSqlDatabase &db, QObject *parent)
    : MsgInterface(parent)
    , m_db(db)
    , m_msgs(new dml::MsgItemDml(m_db))
    , m_tempMsgs(new dml::TempMsgItemDml(m_db))
    , m_serviceNoMsgs(new dml::ServiceNoMsgItemDml(m_db))
{
}

MsgDb::~MsgDb()
{
    // Released in reverse order of creation, while m_db, a member destroyed after this body, still
    // holds the connection.
    m_serviceNoMsgs.reset();
    m_tempMsgs.reset();
    m_msgs.reset();
}

// Tables and version are written in one transaction, so no file is left with
// current tables and no version.
bool MsgDb::CheckCreateTable()
{
    // Fails when the connection is not open, among other cases; nothing has been written by then.
    if (!m_db.transaction())
        return false;
    bool existed = false;
    // The order matters: the config table must be there before a version can be stored, and
    // existed must be filled in before it is read. A new file gets the current version at once. A
    // file that already had tables keeps its old number, since UpdateMsgDb chooses its steps by
    // it; stamping it here would skip them.
    bool ok = ConfigTable(m_db).Create() && CreateTables(existed) && (existed || ConfigTable(m_db).SetCurrentVersion());
    if (ok)
        ok = m_db.commit();
    else
        m_db.rollback();
    // Only a file that had tables needs upgrading, and only after the commit, when the version and
    // tables it reads are settled.
    if (ok && existed)
        UpdateMsgDb();
    if (ok)
        CreateIndexes();
    // Tells whether the tables are in place; a failed upgrade or index does not turn it false.
    return ok;
}

// existed tells whether any of the tables was there before.
bool MsgDb::CreateTables(bool &existed)
{
    // The chain stops at the first failure, and CheckCreateTable then rolls back the tables made
    // before it.
    return m_msgs->IsTableExist(existed, dml::MsgItemDml::CreateSql())
           && m_tempMsgs->IsTableExist(existed, dml::TempMsgItemDml::CreateSql())
           && m_serviceNoMsgs->IsTableExist(existed, dml::ServiceNoMsgItemDml::CreateSql());
}

// A failed step leaves the version as it was, so the next start tries again.
void MsgDb::UpdateMsgDb()
{
    ConfigTable config(m_db);
    // A file of this version that lost its version row (written before the
    // row went into the tables' transaction) must not lose its messages to the 2.0 step.
    if (config.Value(ConfigTable::VersionKey()).isEmpty() && HasCurrentMessageColumns()) {
        config.SetCurrentVersion();
        return;
    }
    const float version = config.Version();
    // Stays false when no step applies, so a file at 2.0 or later is not written to. A file at 1.8
    // runs both steps, one read as 1.9 only the second. Whatever is below 1.9 is also below 2.0,
    // so the second result is the one that counts; that is enough, as the 2.0 step replaces the
    // table the first one altered.
    bool ok = false;
    if (version < 1.9f)
        ok = UpdateDBTo1_9();
    if (version < 2.0f)
        ok = UpdateDBTo2_0();
    // Stores the current version, not the number of the last step, so a new step must run above
    // this line and report through ok.
    if (ok)
        config.SetCurrentVersion();
}

// Tells the layouts apart by the column that the 1.9 step adds. For a missing table record() is
// empty, which gives false.
bool MsgDb::HasCurrentMessageColumns() const
{
    return m_db.record(QStringLiteral("messages")).contains(QStringLiteral("plugin_handled"));
}

// SQLite gives the rows already there the default 0, so old messages count as not handled. It
// refuses to add a column twice, so this must not run on a table that has plugin_handled.
bool MsgDb::UpdateDBTo1_9()
{
    const QStringList statements{QStringLiteral("ALTER table messages add plugin_handled INTEGER(1) DEFAULT 0 ")};
    ZLOG_DEBUG("main", statements.first());
    return UpdateExecBatchSql(statements);
}

// The messages table is rebuilt empty; parked and service-number messages stay.
bool MsgDb::UpdateDBTo2_0()
{
    // The drop comes first so that the create statement builds the table anew with its present
    // columns instead of meeting the old one.
    const QStringList statements{QStringLiteral("DROP TABLE messages"), dml::MsgItemDml::CreateSql()};
    ZLOG_DEBUG("main", statements.first());
    return UpdateExecBatchSql(statements);
}

// After the upgrades, which may rebuild a table and so drop its indexes. A
// file without them still works, only slower, so a failure is just logged.
void MsgDb::CreateIndexes()
{
    UpdateExecBatchSql(dml::MsgItemDml::IndexSql() + dml::ServiceNoMsgItemDml::IndexSql());
}

// The caller gets only the overall result; the text of each failure goes to the log and nowhere
// else.
bool MsgDb::UpdateExecBatchSql(const QStringList &statements)
{
    QStringList failures;
    const bool ok = SqlBatch::Run(m_db, statements, failures);
    for (const QString &failure : failures)
        ZLOG_DEBUG("main", failure);
    return ok;
}

// From here on the methods only forward, so a change to a query or to its handling of odd input
// belongs in the table's dml class.
bool MsgDb::AddMsgs(const MsgList &msgs) { return m_msgs->AddMsgs(msgs); }

bool MsgDb::GetMsgsByItem(MsgList &msgs, const QString &item) { return m_msgs->GetMsgsByItem(msgs, item); }

bool MsgDb::GetMsgsByCategoryPage(MsgList &msgs, const QString &category, int pageSize, int pageIndex)
{
    return m_msgs->GetMsgsByCategoryPage(msgs, category, pageSize, pageIndex);
}

bool MsgDb::GetMsgsByCategory(MsgList &msgs, const QString &category)
{
    return m_msgs->GetMsgsByCategory(msgs, category);
}

bool MsgDb::GetUnHandledMsgs(MsgList &msgs)
{
    // The category is fixed here; the table object itself takes any.
    return m_msgs->GetUnHandledMsgs(msgs, QStringLiteral("qx_order"));
}

bool MsgDb::GetUnReadMsgsByItem(MsgList &msgs, const QString &item)
{
    return m_msgs->GetUnReadMsgsByItem(msgs, item);
}

bool MsgDb::GetMsgsCount(const QString &category, int &count) { return m_msgs->GetMsgsCount(category, count); }

bool MsgDb::GetAllMsgsCount(int &count) { return m_msgs->GetAllMsgsCount(count); }

bool MsgDb::GetUnReadMsgCount(const QString &category, int &count)
{
    return m_msgs->GetUnReadMsgCount(category, count);
}

bool MsgDb::GetUnReadMsgCountByCategories(const QStringList &categories, int &count)
{
    return m_msgs->GetUnReadMsgCountByCategories(categories, count);
}

bool MsgDb::GetUnReadMsgCountByItem(const QString &item, int &count)
{
    return m_msgs->GetUnReadMsgCountByItem(item, count);
}

bool MsgDb::SetMsgReadByCategory(const QString &category) { return m_msgs->SetMsgReadByCategory(category); }

bool MsgDb::SetMsgReadByIds(const QStringList &ids) { return m_msgs->SetMsgReadByIds(ids); }

bool MsgDb::SetMsgRead(quint64 id) { return m_msgs->SetMsgRead(id); }

bool MsgDb::SetAllMsgRead() { return m_msgs->SetAllMsgRead(); }

bool MsgDb::SetMsgHandled(quint64 id) { return m_msgs->SetMsgHandled(id); }

bool MsgDb::SetMsgHandledByCategory(const QString &category) { return m_msgs->SetMsgHandledByCategory(category); }

bool MsgDb::DeleteMsgsByItem(const QString &item) { return m_msgs->DeleteMsgsByItem(item); }

bool MsgDb::DeleteMsgsByCategory(const QString &category) { return m_msgs->DeleteMsgsByCategory(category); }

bool MsgDb::DeleteHandledMsgsOlderThan(float days) { return m_msgs->DeleteHandledMsgsOlderThan(days); }

// Parked messages have a table of their own, and no method here moves them. A caller does that
// with GetTempMsgsByItem, AddMsgs and DeleteTempMsgsByItem, deleting last so that a failed add
// loses nothing.
bool MsgDb::AddTempMsgs(const MsgList &msgs) { return m_tempMsgs->AddTempMsgs(msgs); }

bool MsgDb::GetTempMsgsByItem(MsgList &msgs, const QString &item)
{
    return m_tempMsgs->GetTempMsgsByItem(msgs, item);
}

bool MsgDb::DeleteTempMsgsByItem(const QString &item) { return m_tempMsgs->DeleteTempMsgsByItem(item); }

// Ids here name rows of the service-number table: one passed to SetMsgRead instead would address
// the messages table.
bool MsgDb::AddServiceNoMsgs(const ServiceNoMsgList &msgs) { return m_serviceNoMsgs->AddServiceNoMsgs(msgs); }

bool MsgDb::GetServiceNoMsgsPage(ServiceNoMsgList &msgs, int serviceNo, int pageSize, int pageIndex)
{
    return m_serviceNoMsgs->GetServiceNoMsgsPage(msgs, serviceNo, pageSize, pageIndex);
}

bool MsgDb::GetAllServiceNoMsgs(ServiceNoMsgList &msgs) { return m_serviceNoMsgs->GetAllServiceNoMsgs(msgs); }

bool MsgDb::GetAllServiceNoMsgsCount(int &count) { return m_serviceNoMsgs->GetAllServiceNoMsgsCount(count); }

bool MsgDb::GetUnReadServiceNoMsgCountByIds(const QList<int> &serviceNos, int &count)
{
    return m_serviceNoMsgs->GetUnReadServiceNoMsgCountByIds(serviceNos, count);
}

bool MsgDb::GetUnReadServiceNoMsgCount(int serviceNo, int &count)
{
    return m_serviceNoMsgs->GetUnReadServiceNoMsgCount(serviceNo, count);
}

bool MsgDb::GetAllUnReadServiceNoMsgCount(int &count)
{
    return m_serviceNoMsgs->GetAllUnReadServiceNoMsgCount(count);
}

bool MsgDb::GetServiceNoMsgsCount(int serviceNo, int &count)
{
    return m_serviceNoMsgs->GetServiceNoMsgsCount(serviceNo, count);
}

bool MsgDb::SetServiceNoMsgReadByIds(const QStringList &ids)
{
    return m_serviceNoMsgs->SetServiceNoMsgReadByIds(ids);
}

bool MsgDb::SetServiceNoMsgRead(quint64 id) { return m_serviceNoMsgs->SetServiceNoMsgRead(id); }

bool MsgDb::SetServiceNoMsgReadByServiceNo(int serviceNo)
{
    return m_serviceNoMsgs->SetServiceNoMsgReadByServiceNo(serviceNo);
}

bool MsgDb::SetAllServiceNoMsgRead() { return m_serviceNoMsgs->SetAllServiceNoMsgRead(); }

bool MsgDb::DeleteAllServiceNoMsgs() { return m_serviceNoMsgs->DeleteAllServiceNoMsgs(); }

bool MsgDb::DeleteServiceNoMsgsOlderThan(float days) { return m_serviceNoMsgs->DeleteServiceNoMsgsOlderThan(days); }

} // namespace database
} // namespace Zentrova
