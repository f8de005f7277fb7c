#pragma once

#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"
#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace Zentrova {
namespace database {

// The order database as every part of the order plug-in reaches it. Free
// statements are constant texts whose values are bound from the list given
// beside them.
class TradeInterface : public QObject
{
    Q_OBJECT

public:
    // Whose orders a file holds, as far as it can tell.
    enum VenderCheck
    {
        OwnVender,
        OtherVender,
        VenderUnreadable
    };

    explicit TradeInterface(QObject *parent = nullptr);
    ~TradeInterface() override;

    virtual bool InitTables() = 0;
    // True for OwnVender only.
    virtual bool CheckVender(const QString &venderId) = 0;
    virtual bool DropAllTables() = 0;
    virtual bool SaveOrder(utils::entity::OrderDataEntity *order, bool &existed, bool keepOrderState) = 0;
    virtual QList<utils::entity::OrderDataEntity *> LoadOrders(const QList<qint64> &orderIds, bool &ok) = 0;
    virtual bool LoadOrder(qint64 orderId, utils::entity::OrderDataEntity *order) = 0;
    virtual bool LoadOrderDetail(qint64 orderId, utils::entity::OrderDataEntity *order) = 0;
    virtual bool LoadFullOrder(qint64 orderId, utils::entity::OrderDataEntity *order) = 0;
    virtual bool DeleteOrder(const QList<qint64> &orderIds) = 0;
    virtual bool QueryOrderList(const QString &sql, QList<ORDER_LIST_STRUCT> &rows,
                                const QVariantList &values = QVariantList()) = 0;
    virtual bool ExecBatch(const QString &sql, const QVariantList &values = QVariantList()) = 0;
    virtual bool SetWaybill(qint64 orderId, int logisticsId, const QString &awbNo) = 0;
    virtual bool GetWaybill(qint64 orderId, int &logisticsId, QString &awbNo) = 0;
    // Marks the waybills of all these orders printed, or none of them.
    virtual bool SetAwbsPrinted(const QList<qint64> &orderIds) = 0;
    virtual bool SaveCompanyCustoms(const QList<utils::entity::CompanyCustomEntityPtr> &companies) = 0;
    virtual bool LoadCompanyCustoms(QList<utils::entity::CompanyCustomEntityPtr> &companies) = 0;
    virtual bool SetCompanyDescription(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies) = 0;
    virtual bool SetDefaultCompany(int logisticsId) = 0;
    virtual bool GetDefaultCompanyId(int &logisticsId) = 0;
    virtual bool DeleteCompanyCustom(int logisticsId) = 0;
    virtual bool SaveDeliveryCompanies(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies) = 0;
    virtual bool LoadDeliveryCompanies(QList<utils::entity::DeliveryCompanyEntityPtr> &companies) = 0;
    virtual bool LoadUnusedDeliveryCompanies(QList<utils::entity::DeliveryCompanyEntityPtr> &companies) = 0;
    virtual bool UpdateOrderState(const int &orderState, qint64 orderId) = 0;
    virtual bool SetGuaranteeValue(bool guaranteeValue, qint64 orderId) = 0;
    virtual bool SetGuaranteeAmount(float amount, qint64 orderId) = 0;
    virtual bool GetGuarantee(bool &guaranteeValue, float &amount, qint64 orderId) = 0;
    virtual bool ExecSql(const QString &sql, const QVariantList &values = QVariantList()) = 0;
    virtual bool LoadDownloadQueue(QList<qint64> &orderIds) = 0;
    virtual bool AddToDownloadQueue(const QList<qint64> &orderIds) = 0;

    // The statements callers used to write themselves.
    virtual VenderCheck CheckVenderFile(const QString &venderId) = 0;
    virtual bool RemoveFromDownloadQueue(qint64 orderId) = 0;
    virtual bool SetPrintState(qint64 orderId, bool printed) = 0;
    virtual bool SetAwbPrintState(qint64 orderId, bool printed) = 0;
    virtual bool SetPackageNum(qint64 orderId, int count) = 0;
    virtual bool SetSellerRemark(qint64 orderId, const QString &remark) = 0;
    // The keys "fullname", "mobile", "telephone" and "full_address" of changes, in one
    // statement; any other key fails the whole change.
    virtual bool SetConsignee(qint64 orderId, const QVariantMap &changes) = 0;
    // A pushed state; an order waiting for the buyer's receipt (8) keeps its own.
    virtual bool SetStateUnlessShipped(qint64 orderId, int orderState) = 0;
};

} // namespace database
} // namespace Zentrova
