#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "database/dml/DMLImpl.h"

#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_data table: one row per item of goods.
class WareDataDml : public Zentrova::database::dml::DMLImpl<entity::WareDataEntity>
{
public:
    explicit WareDataDml(const QSqlDatabase &db);
    ~WareDataDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // An id of 0 or less looks nothing up; true only when a row was found.
    bool FindWareByWareId(qint64 wareId, QString &clientId, int &wareStatus, QString &shopCategorys);
    // True also without a row; desc then stays as it was.
    bool GetDesc(const QString &clientId, QString &desc);
    bool SetDesc(const QString &clientId, const QString &desc);
    bool DeleteWare(const QString &clientId);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
