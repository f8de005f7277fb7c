#pragma once

#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The vender_shop_category table: the marketplace categories open to the shop.
class VenderShopCategoryDml : public Zentrova::database::dml::DMLImpl<entity::VenderShopCategoryEntity>
{
public:
    explicit VenderShopCategoryDml(const QSqlDatabase &db);
    ~VenderShopCategoryDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // The whole table becomes cats, or stays as it was: an empty list or a
    // failing entry keeps the old rows.
    bool ReplaceVenderCats(const QList<entity::VenderShopCategoryEntityPtr> &cats);
    // The valid nodes by id; the map is left as it was when the read fails.
    bool GetVenderCatsMap(QMap<qint64, entity::VenderShopCategoryEntityPtr> &cats);
    // The valid nodes, top level first; the list is replaced (empty on failure).
    bool GetVenderCats(QList<entity::VenderShopCategoryEntityPtr> &cats);

private:
    bool ReplaceAll(const QList<entity::VenderShopCategoryEntityPtr> &cats);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
