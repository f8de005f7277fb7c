#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_category_attribute table: the values of the category attributes.
class WareCategoryAttributeDml : public Zentrova::database::dml::DMLImpl<entity::WareCategoryAttributeEntity>
{
public:
    explicit WareCategoryAttributeDml(const QSqlDatabase &db);
    ~WareCategoryAttributeDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // The attribute's values without features; values is replaced only on success.
    bool GetAttValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values);
    // The valid values in their order; adds to both outputs.
    bool GetValidAttValues(qint64 aid, QList<SKU_ATT_VALUE_TYPE> &values, QMap<qint64, SKU_ATT_VALUE_TYPE> &byVid);
    // True also for an unknown value, whose name then stays as it was.
    bool GetAttValueName(qint64 vid, QString &name);
    // Name to value id for one attribute; names is emptied first.
    bool GetAttValueNames(qint64 aid, QMap<QString, qint64> &names);
    // False also when the value does not exist.
    bool GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
