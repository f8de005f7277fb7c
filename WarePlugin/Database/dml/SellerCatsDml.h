#pragma once

#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The seller_category table of the goods database: the shop's own categories.
class SellerCatsDml : public Zentrova::database::dml::DMLImpl<entity::SellerCatsEntity>
{
public:
    explicit SellerCatsDml(const QSqlDatabase &db);
    ~SellerCatsDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // Parents first, each level in its order; appends to both outputs.
    bool GetSellerCats(QList<entity::SellerCatsEntityPtr> &cats, QMap<qint64, QString> &names);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
