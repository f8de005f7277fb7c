#pragma once

#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The ware_image table: the pictures of the goods.
class WareImgDml : public Zentrova::database::dml::DMLImpl<entity::WareImgEntity>
{
public:
    explicit WareImgDml(const QSqlDatabase &db);
    ~WareImgDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();

    // The picture names and the logo of an item; names is emptied first.
    bool GetImageNames(QStringList &names, const QString &clientId);
    // The item's picture rows, and the local files of its pictures and logo.
    bool DeleteWareImages(const QString &clientId);
    bool DeleteByCondition(const QStringList &names, const QVariantList &values);
    bool UpdateByCondition(const QStringList &setNames, const QVariantList &setValues, const QStringList &whereNames,
                           const QVariantList &whereValues);
    // Appends the matching rows (name, img_url, is_main, state, index_id, client_id).
    bool GetImages(QList<entity::WareImgEntityPtr> &images, const QStringList &names, const QVariantList &values);
    // "name=?" pieces joined by joiner, their values appended to bound; a
    // null text when the lists differ in length or a name is no column.
    QString BuildCondition(const QStringList &names, const QVariantList &values, const QString &joiner,
                           QVariantList &bound);

private:
    bool IsColumn(const QString &name);
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
