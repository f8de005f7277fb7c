/*
 * Compiles the column mapping into a list of targets once, then replays that list for each row to
 * fill an item or a SKU. A column that fills nothing is dropped at construction. Item and SKU take
 * their attributes from the same joined text, while their other fields are chosen separately for
 * each target.
 */
#include "WarePlugin/excelimport/VenderRowFields.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "WarePlugin/excelimport/EntityPropertyText.h"
#include "WarePlugin/excelimport/ImportNumbers.h"
#include "WarePlugin/excelimport/VenderFieldMap.h"

namespace Zentrova {
namespace ware {

namespace {

bool IsPriceField(const QString &field)
{
    return field == QLatin1String("qx_price") || field == QLatin1String("market_price")
           || field == QLatin1String("cost_price");
}

// An unknown name gives index -1, for which Qt returns an invalid property; callers test isValid()
// before writing.
QMetaProperty WareProperty(const QString &field)
{
    const QMetaObject &meta = entity::WareDataEntity::staticMetaObject;
    return meta.property(meta.indexOfProperty(field.toLatin1().constData()));
}

// Returns a reference, so the fallback is a static that outlives the call. Rows beyond a short
// column read as a null text.
const QString &CellAt(const QStringList &cells, int row)
{
    static const QString kNone;
    return row >= 0 && row < cells.size() ? cells.at(row) : kNone;
}

} // namespace

VenderRowFields::VenderRowFields(const QList<VenderColumn> &columns)
{
    for (const VenderColumn &column : columns) {
        const Target target = TargetOf(column);
        if (!target.attributePrefix.isNull() || target.wareField.isValid() || target.skuField != SkuField::None)
            m_targets.append(target);
    }
}

VenderRowFields::Target VenderRowFields::TargetOf(const VenderColumn &column)
{
    // The field names alone, which no translation changes, once per process.
    static const QList<QString> fields = GetVenderFieldMap().keys();
    const QString &field = column.target_field;
    Target target;
    target.cells = column.cells;
    if (field == QLatin1String("attributes")) {
        target.mappedValues = column.mapped_values;
        // The prefix is never null here, which marks the target as an attribute column. For aid 12
        // it is "12:".
        target.attributePrefix = QString::number(column.aid) + QLatin1Char(':');
        return target;
    }
    target.isPrice = IsPriceField(field);
    if (target.isPrice || fields.contains(field))
        target.wareField = WareProperty(field);
    // The SKU field is set beside the item's field, not instead of it, so a "qx_price" column
    // fills both the item's price and the SKU's.
    if (field == QLatin1String("qx_price"))
        target.skuField = SkuField::Price;
    else if (field == QLatin1String("stock_num"))
        target.skuField = SkuField::Stock;
    else if (field == QLatin1String("outer_id"))
        target.skuField = SkuField::OuterId;
    return target;
}

void VenderRowFields::FillWareFromRow(int row, entity::WareDataEntity *ware) const
{
    for (const Target &target : m_targets) {
        if (!target.wareField.isValid())
            continue;
        const QString &text = CellAt(target.cells, row);
        qint64 cents = 0;
        // Text that does not convert still writes the type's empty value, so a blank cell sets a
        // numeric field to 0. A price field differs: it is written only after a successful parse.
        if (!target.isPrice)
            SetEntityPropertyFromText(ware, target.wareField, text);
        else if (ReadPriceInCents(text, cents))
            target.wareField.write(ware, cents);
    }
    ware->SetAttributes(Attributes(row));
}

void VenderRowFields::FillSku(int row, entity::WareSkuEntity *sku) const
{
    for (const Target &target : m_targets) {
        const QString &text = CellAt(target.cells, row);
        qint64 cents = 0;
        if (target.skuField == SkuField::Price && ReadPriceInCents(text, cents))
            sku->SetQxPrice(cents);
        else if (target.skuField == SkuField::Stock)
            sku->SetStockNum(text.toLongLong());
        else if (target.skuField == SkuField::OuterId)
            sku->SetOuterId(text);
    }
    sku->SetAttributes(Attributes(row));
}

// Null without attribute columns, as joining no pairs gives.
QString VenderRowFields::Attributes(int row) const
{
    QString pairs;
    for (const Target &target : m_targets) {
        if (target.attributePrefix.isNull())
            continue;
        // The separator goes before every pair but the first. With aids 12 and 13 and values "5,6"
        // and none, the result is "12:5,6|13:"; a column without a value keeps its prefix.
        if (!pairs.isNull())
            pairs += QLatin1Char('|');
        pairs += target.attributePrefix;
        pairs += CellAt(target.mappedValues, row);
    }
    return pairs;
}

} // namespace ware
} // namespace Zentrova
