#pragma once

#include "WarePlugin/excelimport/VenderColumn.h"

#include <QList>
#include <QMetaProperty>
#include <QVector>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
class WareSkuEntity;
} // namespace entity

// What each mapped column of a back-office workbook fills in a goods item
// and in its SKUs, looked up once for all the rows: a field's kind and
// property found by its name for every cell cost more than the cell itself.
// Attribute columns give "aid:value ids" pairs joined by "|" in column order;
// price columns keep up to two decimals exactly, any other text leaving the
// price as it was; other goods fields take the text by their type.
class VenderRowFields
{
public:
    explicit VenderRowFields(const QList<VenderColumn> &columns);

    void FillWareFromRow(int row, entity::WareDataEntity *ware) const;
    // The SKU's attributes, price, stock and outer id.
    void FillSku(int row, entity::WareSkuEntity *sku) const;

private:
    enum class SkuField { None, Price, Stock, OuterId };

    // One column's cells with what they fill; the lists are shared, not copied.
    struct Target
    {
        QStringList cells;
        QStringList mappedValues;
        // "aid:" for an attribute column, else null.
        QString attributePrefix;
        // The item's field, invalid for none.
        QMetaProperty wareField;
        bool isPrice = false;
        SkuField skuField = SkuField::None;
    };

    static Target TargetOf(const VenderColumn &column);
    QString Attributes(int row) const;

    QVector<Target> m_targets;
};

} // namespace ware
} // namespace Zentrova
