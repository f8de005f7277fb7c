#pragma once

#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The delivery_company table: the platform's logistics companies.
class DeliveryCompanyDml : public DMLImpl<utils::entity::DeliveryCompanyEntity>
{
public:
    explicit DeliveryCompanyDml(const QSqlDatabase &db);
    ~DeliveryCompanyDml() override;

    QString TableName() const override;
    // The table and its index, for IsTableExist.
    static QString CreateSql();

    // The list in place of the stored one, all or nothing; an empty list is
    // refused and the table keeps its rows.
    bool ReplaceAll(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies);
    // Id, name and description; sort and remark stay empty.
    bool LoadAll(QList<utils::entity::DeliveryCompanyEntityPtr> &companies);
    // The companies the merchant has not chosen yet.
    bool LoadUnused(QList<utils::entity::DeliveryCompanyEntityPtr> &companies);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
