#pragma once

#include "base/CSingleton.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace ware {

// The goods list's columns. A logical column of the goods table is its
// identifier, so the table, its model and the column settings agree by number.
enum WareColumn {
    kColumnCheck = 0,
    kColumnTemplateName,
    kColumnWareId,
    kColumnTitle,
    kColumnCid,
    kColumnModified,
    kColumnStatus,
    kColumnItemNum,
    kColumnCostPrice,
    kColumnMarketPrice,
    kColumnQxPrice,
    kColumnStock,
    kColumnUploadStatus,
    kColumnErrorMsg,
    kWareColumnCount
};

// The catalogue of the goods list's column titles, by column identifier.
class TableInfo : public QObject, public CSingleton<TableInfo>
{
    Q_OBJECT
    friend class CSingleton<TableInfo>;

public:
    QMap<int, QString> GetColumnTitles() const;

private:
    TableInfo();
    ~TableInfo() override;

    QMap<int, QString> m_titles;
};

} // namespace ware
} // namespace Zentrova
