#pragma once

#include "WarePlugin/Database/entity/ATT_GROUP_INFO.h"
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "database/dml/DMLImpl.h"

#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_attribute_groups table of the category database.
class WareAttributeGroupsDml : public Zentrova::database::dml::DMLImpl<entity::WareAttributeGroupsEntity>
{
public:
    explicit WareAttributeGroupsDml(const QSqlDatabase &db);
    ~WareAttributeGroupsDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // The category's groups by id, in their order; adds to groups.
    bool GetAttributeGroups(qint64 cid, QMap<qint64, ATT_GROUP_INFO> &groups);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
