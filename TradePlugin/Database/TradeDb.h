#pragma once

#include "TradePlugin/Database/TradeInterface.h"

#include <QSqlDatabase>
#include <QSqlRecord>

namespace Zentrova {
namespace database {

// The order database. One object serves every thread: each operation runs
// on the calling thread's own connection to Trade.db, and the operations that
// write several rows use savepoints, so they are atomic on their own and
// become part of a transaction the same thread has begun.
class TradeDb : public TradeInterface
{
    Q_OBJECT

public:
    explicit TradeDb(QObject *parent = nullptr);
    ~TradeDb() override;

    bool InitTables() override;
    bool CheckVender(const QString &venderId) override;
    bool DropAllTables() override;
    bool SaveOrder(utils::entity::OrderDataEntity *order, bool &existed, bool keepOrderState) override;
    // An order without lines gets one empty line, from its row of the join.
    QList<utils::entity::OrderDataEntity *> LoadOrders(const QList<qint64> &orderIds, bool &ok) override;
    bool LoadOrder(qint64 orderId, utils::entity::OrderDataEntity *order) override;
    bool LoadOrderDetail(qint64 orderId, utils::entity::OrderDataEntity *order) override;
    // The row, the lines and the coupons. Column names are matched in lower
    // case, so the five spelled with capitals (guaranteeValue, ...) stay as
    // they were; LoadOrder reads them.
    bool LoadFullOrder(qint64 orderId, utils::entity::OrderDataEntity *order) override;
    bool DeleteOrder(const QList<qint64> &orderIds) override;
    bool QueryOrderList(const QString &sql, QList<ORDER_LIST_STRUCT> &rows, const QVariantList &values) override;
    bool ExecBatch(const QString &sql, const QVariantList &values) override;
    bool SetWaybill(qint64 orderId, int logisticsId, const QString &awbNo) override;
    bool GetWaybill(qint64 orderId, int &logisticsId, QString &awbNo) override;
    bool SetAwbsPrinted(const QList<qint64> &orderIds) override;
    bool SaveCompanyCustoms(const QList<utils::entity::CompanyCustomEntityPtr> &companies) override;
    bool LoadCompanyCustoms(QList<utils::entity::CompanyCustomEntityPtr> &companies) override;
    bool SetCompanyDescription(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies) override;
    bool SetDefaultCompany(int logisticsId) override;
    bool GetDefaultCompanyId(int &logisticsId) override;
    bool DeleteCompanyCustom(int logisticsId) override;
    bool SaveDeliveryCompanies(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies) override;
    bool LoadDeliveryCompanies(QList<utils::entity::DeliveryCompanyEntityPtr> &companies) override;
    bool LoadUnusedDeliveryCompanies(QList<utils::entity::DeliveryCompanyEntityPtr> &companies) override;
    bool UpdateOrderState(const int &orderState, qint64 orderId) override;
    bool SetGuaranteeValue(bool guaranteeValue, qint64 orderId) override;
    bool SetGuaranteeAmount(float amount, qint64 orderId) override;
    bool GetGuarantee(bool &guaranteeValue, float &amount, qint64 orderId) override;
    bool ExecSql(const QString &sql, const QVariantList &values) override;
    bool LoadDownloadQueue(QList<qint64> &orderIds) override;
    bool AddToDownloadQueue(const QList<qint64> &orderIds) override;
    // Empty ids and files whose vender cannot be read are unreadable, never
    // another vender's.
    VenderCheck CheckVenderFile(const QString &venderId) override;
    bool RemoveFromDownloadQueue(qint64 orderId) override;
    bool SetPrintState(qint64 orderId, bool printed) override;
    bool SetAwbPrintState(qint64 orderId, bool printed) override;
    bool SetPackageNum(qint64 orderId, int count) override;
    bool SetSellerRemark(qint64 orderId, const QString &remark) override;
    bool SetConsignee(qint64 orderId, const QVariantMap &changes) override;
    bool SetStateUnlessShipped(qint64 orderId, int orderState) override;

private:
    // work(table) on a table class over the calling thread's connection.
    template <typename Table, typename Work>
    bool OnTable(Work work) const;
    bool RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values) const;
    QList<utils::entity::OrderDataEntity *> LoadJoined(const QSqlDatabase &db, const QString &condition,
                                                        const QVariantList &ids, bool &ok) const;
    bool LoadItems(const QSqlDatabase &db, qint64 orderId, utils::entity::OrderDataEntity *order) const;
    bool LoadCoupons(const QSqlDatabase &db, qint64 orderId, utils::entity::OrderDataEntity *order) const;
    bool DeleteOne(const QSqlDatabase &db, qint64 orderId) const;
};

} // namespace database
} // namespace Zentrova
