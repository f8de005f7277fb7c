#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {

// Reads whole goods items (the ware_data row with its extension, its SKUs
// and its pictures by colour) on the calling thread's connection through
// statements prepared once, so that a loop over many goods, as an export
// runs, prepares them once instead of once per item. Used by one thread.
class WareReader
{
public:
    WareReader();
    ~WareReader();

    // False when the connection or a statement could not be had; every Read fails then.
    bool IsValid() const;
    // found is false, and the item left as it was, when there is no such
    // item. Without allSkus only SKUs with sale attributes are read. False
    // when a statement fails.
    bool Read(const QString &clientId, entity::WareDataEntity *ware, bool allSkus, bool &found);

    // The pictures of one item that are not deleted (state 0 or 2), by
    // colour and then position; ReadImage takes one of its rows.
    static QString ImagesSql();
    static entity::WareImgEntityPtr ReadImage(const QSqlQuery &query);

private:
    bool ReadRow(const QString &clientId, entity::WareDataEntity *ware, bool &found);
    bool ReadSkus(const QString &clientId, entity::WareDataEntity *ware, bool allSkus);
    bool ReadImages(const QString &clientId, entity::WareDataEntity *ware);
    bool Prepare(QSqlQuery &query, const QString &sql);

    QSqlDatabase m_db;
    QSqlQuery m_row;
    QSqlQuery m_skus;
    QSqlQuery m_skusWithAttributes;
    QSqlQuery m_images;
    bool m_valid = false;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
