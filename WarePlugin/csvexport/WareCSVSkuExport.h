#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvexport/WareCSVExportImpl.h"

namespace Zentrova {
namespace ware {

// The SKU dimension: one record per valid SKU of the goods, the goods item's
// own values repeated on each, under a first line that names the layout. No
// import reads it; it is for the merchant's own spreadsheets.
class WareCSVSkuExport : public WareCSVExportImpl
{
    Q_OBJECT

public:
    explicit WareCSVSkuExport(int kind, QObject *parent = nullptr);
    ~WareCSVSkuExport() override;

    bool Export() override;
    // SKUID and 商品编号 first, then the other titled columns in their order;
    // goods-level columns that can't be told per SKU are left out.
    bool PrepareColumns();

protected:
    void InitFieldMap() override;
    bool WriteHeader() override;

private:
    bool WriteSkuRows(entity::WareDataEntity &ware);
    QStringList SkuRecord(const entity::WareDataEntity &ware, const entity::WareSkuEntity &sku, bool first) const;
    QStringList GoodsRecord(const entity::WareDataEntity &ware) const;
    void AppendGoodsValue(const QString &column, const entity::WareDataEntity &ware, QStringList &record) const;
    static QString SkuValue(const QString &column, const entity::WareSkuEntity &sku);
    // The value names of "aid:vid^aid:vid", joined by a space.
    static QString SkuAttributeNames(const QString &attributes);

    QStringList m_skuFields;
};

} // namespace ware
} // namespace Zentrova
