#pragma once

#include "WarePlugin/Database/entity/WareCategoryEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_category table: the attributes of the marketplace categories.
class WareCategoryDml : public Zentrova::database::dml::DMLImpl<entity::WareCategoryEntity>
{
public:
    explicit WareCategoryDml(const QSqlDatabase &db);
    ~WareCategoryDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // The category's attributes without att_type, group_id and features;
    // attributes is replaced only on success.
    bool GetCatAttributes(qint64 cid, QList<entity::WareCategoryEntityPtr> &attributes);
    // The valid sale attributes (type 4) as (aid, name); appends.
    bool GetSaleAttributes(qint64 cid, QList<QPair<qint64, QString>> &attributes);
    // The features of the category's attributes called name, by aid; adds to features.
    bool GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
