#pragma once

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "database/dml/DMLImpl.h"

#include <QString>

#include <functional>

namespace Zentrova {
namespace database {
namespace dml {

// The order_data table: one row per order. The print and package columns
// are the merchant's own and are never written by a row write, so storing an
// order again keeps them; the aliases and lists of a record are no columns.
class OrderDataDml : public DMLImpl<utils::entity::OrderDataEntity>
{
public:
    explicit OrderDataDml(const QSqlDatabase &db);
    ~OrderDataDml() override;

    QString TableName() const override;
    // The table and its index, for IsTableExist.
    static QString CreateSql();

    // Takes the order's row for this transaction: a bare row when it is new
    // (existed false), nothing when it is stored. Being a write, it waits for
    // any other writer first, so two writers never both find the order new.
    bool Claim(qint64 orderId, bool &existed);
    bool Insert(utils::entity::OrderDataEntity *order);
    // Leaves the stored state with keepState, and the stored company and
    // waybill when the record has no company (logisticsid below 0).
    bool Update(utils::entity::OrderDataEntity *order, bool keepState);
    bool Delete(qint64 orderId);
    bool SetWaybill(qint64 orderId, int logisticsId, const QString &waybill);
    // False, with the outputs untouched, when the order is not stored.
    bool GetWaybill(qint64 orderId, int &logisticsId, QString &waybill);
    bool UpdateState(int state, qint64 orderId);
    bool SetGuaranteeValue(bool insured, qint64 orderId);
    bool SetGuaranteeAmount(float amount, qint64 orderId);
    // False, with the outputs untouched, when the order is not stored.
    bool GetGuarantee(bool &insured, float &amount, qint64 orderId);

private:
    // "column=?" for each column Update writes, with the values in the same order.
    void BuildUpdateColumns(utils::entity::OrderDataEntity *order, bool keepState, QStringList &pairs,
                            QVariantList &values);
    // read on the order's row, through the statement kept for sql; false when
    // there is none or the statement failed (which is logged).
    bool ReadOrderRow(const QString &sql, qint64 orderId, const std::function<void(const QSqlQuery &)> &read);
    bool UpdateOrderColumn(const QString &sql, const QVariant &value, qint64 orderId);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
