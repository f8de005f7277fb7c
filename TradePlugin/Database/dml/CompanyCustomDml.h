#pragma once

#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The company_custom table: the logistics companies the merchant has
// chosen. is_default, the merchant's default company, is written only by
// SetDefault and outlives a refresh of the list.
class CompanyCustomDml : public DMLImpl<utils::entity::CompanyCustomEntity>
{
public:
    explicit CompanyCustomDml(const QSqlDatabase &db);
    ~CompanyCustomDml() override;

    QString TableName() const override;
    // The table and its index, for IsTableExist.
    static QString CreateSql();

    // The list in place of the stored one, all or nothing; the default
    // company stays the default while it is listed. An empty list is refused
    // and the table keeps its rows.
    bool ReplaceAll(const QList<utils::entity::CompanyCustomEntityPtr> &companies);
    bool LoadAll(QList<utils::entity::CompanyCustomEntityPtr> &companies);
    bool SetDefault(int logisticsId);
    // True when the statement ran; logisticsId is set only when a company is
    // the default.
    bool GetDefaultId(int &logisticsId);
    bool Delete(int logisticsId);
    // The merchant's companies take the platform's descriptions, all or
    // nothing; an empty list is refused.
    bool UpdateDescriptions(const QList<utils::entity::DeliveryCompanyEntityPtr> &companies);

private:
    // In the open savepoint: the listed companies, with the default kept.
    bool ReplaceKeepingDefault(const QList<utils::entity::CompanyCustomEntityPtr> &companies);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
