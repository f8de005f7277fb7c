/*
 * Declares the SQLite implementation of MsgInterface, which callers use through the interface.
 * DatabaseManage builds it over the calling thread's connection and runs CheckCreateTable before
 * handing it out. The private methods serve that one call, in the order create, upgrade, index.
 * The GUI thread keeps its object, while a worker gets a new one from each GetMsgDb call, so
 * CheckCreateTable runs many times on the same file and must stay repeatable.
 */
#pragma once

#include "database/MsgInterface.h"

#include <QSharedPointer>
#include <QSqlDatabase>

namespace Zentrova {
namespace database {

namespace dml {
// Declared only, which keeps the dml headers out of this one; the constructor and destructor are
// in the source file, where the types are complete.
class MsgItemDml;
class TempMsgItemDml;
class ServiceNoMsgItemDml;
}

// msg.db: forwards to one table object per table and owns the schema's
// creation and upgrades.
class MsgDb : public MsgInterface
{
    Q_OBJECT

public:
    // The object must be used in the thread that opened db, since its statements run on that
    // connection.
    explicit MsgDb(const QSqlDatabase &db, QObject *parent = nullptr);
    ~MsgDb() override;

    bool CheckCreateTable() override;

    bool AddMsgs(const MsgList &msgs) override;
    bool GetMsgsByItem(MsgList &msgs, const QString &item) override;
    bool GetMsgsByCategoryPage(MsgList &msgs, const QString &category, int pageSize, int pageIndex) override;
    bool GetMsgsByCategory(MsgList &msgs, const QString &category) override;
    bool GetUnHandledMsgs(MsgList &msgs) override;
    bool GetUnReadMsgsByItem(MsgList &msgs, const QString &item) override;
    bool GetMsgsCount(const QString &category, int &count) override;
    bool GetAllMsgsCount(int &count) override;
    bool GetUnReadMsgCount(const QString &category, int &count) override;
    bool GetUnReadMsgCountByCategories(const QStringList &categories, int &count) override;
    bool GetUnReadMsgCountByItem(const QString &item, int &count) override;
    bool SetMsgReadByCategory(const QString &category) override;
    bool SetMsgReadByIds(const QStringList &ids) override;
    bool SetMsgRead(quint64 id) override;
    bool SetAllMsgRead() override;
    bool SetMsgHandled(quint64 id) override;
    bool SetMsgHandledByCategory(const QString &category) override;
    bool DeleteMsgsByItem(const QString &item) override;
    bool DeleteMsgsByCategory(const QString &category) override;
    bool DeleteHandledMsgsOlderThan(float days) override;

    bool AddTempMsgs(const MsgList &msgs) override;
    bool GetTempMsgsByItem(MsgList &msgs, const QString &item) override;
    bool DeleteTempMsgsByItem(const QString &item) override;

    bool AddServiceNoMsgs(const ServiceNoMsgList &msgs) override;
    bool GetServiceNoMsgsPage(ServiceNoMsgList &msgs, int serviceNo, int pageSize, int pageIndex) override;
    bool GetAllServiceNoMsgs(ServiceNoMsgList &msgs) override;
    bool GetAllServiceNoMsgsCount(int &count) override;
    bool GetUnReadServiceNoMsgCountByIds(const QList<int> &serviceNos, int &count) override;
    bool GetUnReadServiceNoMsgCount(int serviceNo, int &count) override;
    bool GetAllUnReadServiceNoMsgCount(int &count) override;
    bool GetServiceNoMsgsCount(int serviceNo, int &count) override;
    bool SetServiceNoMsgReadByIds(const QStringList &ids) override;
    bool SetServiceNoMsgRead(quint64 id) override;
    bool SetServiceNoMsgReadByServiceNo(int serviceNo) override;
    bool SetAllServiceNoMsgRead() override;
    bool DeleteAllServiceNoMsgs() override;
    bool DeleteServiceNoMsgsOlderThan(float days) override;

private:
    // Runs inside the transaction of CheckCreateTable, which needs existed to choose between
    // stamping the version and upgrading.
    bool CreateTables(bool &existed);
    void UpdateMsgDb();
    bool HasCurrentMessageColumns() const;
    bool UpdateDBTo1_9();
    // Loses the rows of messages, so it must never run on a file that is already current.
    bool UpdateDBTo2_0();
    void CreateIndexes();
    bool UpdateExecBatchSql(const QStringList &statements);

    // Must stay above the table objects: members are initialized in the order of declaration, and
    // each of them is built from m_db.
    QSqlDatabase m_db;
    QSharedPointer<dml::MsgItemDml> m_msgs;
    QSharedPointer<dml::TempMsgItemDml> m_tempMsgs;
    QSharedPointer<dml::ServiceNoMsgItemDml> m_serviceNoMsgs;
};

} // namespace database
} // namespace Zentrova
