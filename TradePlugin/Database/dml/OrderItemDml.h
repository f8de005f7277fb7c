#pragma once

#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The order_item table: the lines of the stored orders. rowid is SQLite's,
// so each write of a line adds a row.
class OrderItemDml : public DMLImpl<utils::entity::OrderItemEntity>
{
public:
    explicit OrderItemDml(const QSqlDatabase &db);
    ~OrderItemDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist; the one on order_id keeps
    // deleting an order's lines from scanning every line of the shop.
    static QString CreateSql();

    bool DeleteByOrderId(qint64 orderId);
    // In the caller's transaction; stops at the first line that fails. No
    // lines is success.
    bool ReplaceItems(const QList<utils::entity::OrderItemEntityPtr> &items);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
