#pragma once

#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_sku table. The reads append to their lists; without all they
// leave out SKUs without sale attributes.
class WareSkuDml : public Zentrova::database::dml::DMLImpl<entity::WareSkuEntity>
{
public:
    explicit WareSkuDml(const QSqlDatabase &db);
    ~WareSkuDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    bool DeleteSkus(const QString &clientId);
    // The ids of the SKUs not deleted.
    bool GetSkuIdsByWareId(qint64 wareId, QList<qint64> &ids, bool all = false);
    bool GetDeletedSkuIds(const QString &clientId, QList<qint64> &ids);
    bool GetSkus(const QString &clientId, QList<entity::WareSkuEntityPtr> &skus, bool all = false);
    // The statement of GetSkus, bound with the client_id.
    static QString SelectSkusSql(bool all);
    // One row of SelectSkusSql.
    static entity::WareSkuEntityPtr ReadSku(const QSqlRecord &row);

private:
    // error receives the database's text when the statement fails.
    bool ReadIds(const QString &sql, const QVariant &key, QList<qint64> &ids, QString &error);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
