#pragma once

#include "TradePlugin/Database/entity/OrderDownloadEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The order_download table: the queue of order numbers still to download.
class OrderDownloadDml : public DMLImpl<utils::entity::OrderDownloadEntity>
{
public:
    explicit OrderDownloadDml(const QSqlDatabase &db);
    ~OrderDownloadDml() override;

    QString TableName() const override;
    // The table and its index, for IsTableExist.
    static QString CreateSql();

    // All or nothing; a number already queued stays one row. An empty list
    // is refused.
    bool Enqueue(const QList<qint64> &orderIds);
    // Appends the queued numbers.
    bool LoadAll(QList<qint64> &orderIds);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
