#pragma once

#include "WarePlugin/Database/entity/WareDataExtEntity.h"
#include "database/dml/DMLImpl.h"

#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_ext table: the longer texts of an item.
class WareExtDml : public Zentrova::database::dml::DMLImpl<entity::WareDataExtEntity>
{
public:
    explicit WareExtDml(const QSqlDatabase &db);
    ~WareExtDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    bool DeleteExt(const QString &clientId);
    // True also without a row; text then stays as it was.
    bool GetPackListing(const QString &clientId, QString &text);
    bool GetService(const QString &clientId, QString &text);
    bool SetPackListing(const QString &clientId, const QString &text);
    bool SetService(const QString &clientId, const QString &text);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
