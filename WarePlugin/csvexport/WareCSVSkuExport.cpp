/*
 * Writes a CSV file with a row for each uploaded, valid SKU, or a single row for goods that have
 * no SKUs. Export calls Prepare, whose WriteHeader narrows m_columns through PrepareColumns and
 * takes the titles from the result. The rows are later built from that same narrowed list, which
 * keeps values under their titles. RunItems loads the goods one at a time and passes them to
 * WriteSkuRows, where a column listed in m_skuFields is read from the SKU and others come from the
 * goods item.
 */
#include "WarePlugin/csvexport/WareCSVSkuExport.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/csvexport/ExportValueFormats.h"

namespace Zentrova {
namespace ware {

WareCSVSkuExport::WareCSVSkuExport(int kind, QObject *parent)
    : WareCSVExportImpl(kind, parent)
{
    InitFieldMap();
}

WareCSVSkuExport::~WareCSVSkuExport() = default;

void WareCSVSkuExport::InitFieldMap()
{
    WareCSVExportImpl::InitFieldMap();
    // The keys are property names, and PrepareColumns drops a column that is neither a key here
    // nor a "cubage" one, so a new column needs its title in this map.
    m_titles = {{"sku_id", tr("SKUID")},         {"ware_id", tr("商品编号")},     {"title", tr("商品名称")},
                {"cid", tr("岚港分类")},          {"shop_categorys", tr("店内分类")}, {"item_num", tr("货号")},
                {"cost_price", tr("成本价")},     {"qx_price", tr("岚港价")},       {"market_price", tr("市场价")},
                {"weight", tr("毛重")},           {"upc_code", tr("UPC编码")},      {"stock_num", tr("库存")},
                {"pack_listing", tr("包装清单")}, {"service", tr("售后服务")},      {"desc", tr("商品描述")},
                {"special_attr", tr("特殊属性")}, {"outer_id", tr("商家SKUID")},    {"property_alias", tr("销售属性别名")},
                {"attributes", tr("SKU属性")}};
    // SkuRecord looks here before the special fields. "qx_price" is in both lists: a SKU row shows
    // the SKU's price, while the row of goods without SKUs shows the item's own.
    m_skuFields = QStringList{"sku_id", "ware_id", "outer_id", "qx_price", "stock_num", "attributes"};
    m_specialFields =
        QStringList{"special_attr", "weight", "market_price", "cost_price", "qx_price", "shop_categorys"};
}

// A column without a title would give values under no title and shift every
// later column of the records against the title line.
bool WareCSVSkuExport::PrepareColumns()
{
    if (!m_columns.contains(QStringLiteral("sku_id"))) {
        m_error = tr("导出字段不包含Sku字段");
        return false;
    }
    // The two ids are taken out because they are put in front below; "skus" and "logo" are dropped
    // altogether. The columns sku_id, title, skus, cubage become sku_id, ware_id, title, cubage.
    static const QStringList moved{"ware_id", "skus", "sku_id", "logo"};
    QStringList columns{"sku_id", "ware_id"};
    for (const QString &column : qAsConst(m_columns)) {
        if (!moved.contains(column) && (m_titles.contains(column) || column.contains(QLatin1String("cubage"))))
            columns << column;
    }
    // Running this again on its own result changes nothing, so the exporter can be used for
    // another run with the same columns.
    m_columns = columns;
    return true;
}

bool WareCSVSkuExport::WriteHeader()
{
    QStringList titles;
    // PrepareColumns has to come before CollectTitles. After it the remaining columns have titles,
    // so the lenient mode leaves none out.
    if (m_columns.isEmpty() || !EnsureWriter() || !PrepareColumns() || !CollectTitles(false, titles))
        return false;
    // The file is opened only once the columns have passed. The layout name fills the first line
    // and the titles the second, which is left open for WriteRecordLine to end.
    return m_csv->Open(QIODevice::WriteOnly) && m_csv->WriteRecord({tr("SKU维度导出v1.0")}) && m_csv->WriteLineEnd()
           && m_csv->WriteRecord(titles);
}

bool WareCSVSkuExport::Export()
{
    // A failed start still goes through EndRun; otherwise IsFinished would stay false and no stop
    // signal would be sent.
    if (!Prepare())
        return EndRun(false);
    // One entity serves the whole run. The lambda may hold it by reference because RunItems
    // returns before it goes out of scope.
    entity::WareDataEntity ware;
    const bool ok = RunItems([&](const QString &clientId) { return LoadWare(clientId, ware) && WriteSkuRows(ware); },
                             tr("共需导入%1个商品，正在导入第%2个商品，已成功%3个，失败%4个"),
                             QStringLiteral("WareCSVSkuExport"));
    return EndRun(ok);
}

// SKUs never uploaded (no sku_id) or no longer valid are not the shop's SKUs.
bool WareCSVSkuExport::WriteSkuRows(entity::WareDataEntity &ware)
{
    if (!m_csv)
        return false;
    if (ware.SkuList().isEmpty())
        return WriteRecordLine(GoodsRecord(ware));
    // Goods whose SKUs are all passed over write no row and still count as succeeded.
    bool result = true;
    bool first = true;
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware.SkuList())) {
        if (sku->GetSkuId() <= 0 || sku->GetStatus() != 2)
            continue;
        result = WriteRecordLine(SkuRecord(ware, *sku, first));
        // Cleared after a row is written, not after a SKU is passed over. With valid SKUs of ids
        // 0, 11 and 12, the rows are 11 and 12, and 11 carries the description.
        first = false;
    }
    return result;
}

// The description, often long, goes with the item's first SKU only.
QStringList WareCSVSkuExport::SkuRecord(const entity::WareDataEntity &ware, const entity::WareSkuEntity &sku,
                                        bool first) const
{
    QStringList record;
    for (const QString &column : qAsConst(m_columns)) {
        // Each branch has to add as many cells as the column has titles, which is why a left-out
        // description still adds an empty string.
        if (m_skuFields.contains(column))
            record << SkuValue(column, sku);
        else if (column == QLatin1String("desc") && !first)
            record << QString();
        else
            AppendGoodsValue(column, ware, record);
    }
    return record;
}

QStringList WareCSVSkuExport::GoodsRecord(const entity::WareDataEntity &ware) const
{
    QStringList record;
    for (const QString &column : qAsConst(m_columns))
        AppendGoodsValue(column, ware, record);
    return record;
}

void WareCSVSkuExport::AppendGoodsValue(const QString &column, const entity::WareDataEntity &ware,
                                        QStringList &record) const
{
    // The fallback reads the property named like the column. An unknown name gives an invalid
    // QVariant, whose text is empty, so the cell is still there.
    if (!AppendFormattedValue(column, ware, record))
        record << ware.property(column.toLatin1().constData()).toString();
}

QString WareCSVSkuExport::SkuValue(const QString &column, const entity::WareSkuEntity &sku)
{
    if (column == QLatin1String("sku_id"))
        return ExportCountText(sku.GetSkuId());
    if (column == QLatin1String("ware_id"))
        return ExportCountText(sku.GetWareId());
    if (column == QLatin1String("qx_price"))
        return ExportPriceText(sku.GetQxPrice());
    if (column == QLatin1String("stock_num"))
        return ExportCountText(sku.GetStockNum());
    if (column == QLatin1String("attributes"))
        return SkuAttributeNames(sku.GetAttributes());
    // What is left is "outer_id". A name added to m_skuFields needs its own branch above, or it
    // would show the outer id.
    return sku.GetOuterId();
}

QString WareCSVSkuExport::SkuAttributeNames(const QString &attributes)
{
    const QSharedPointer<database::CategoryDbInterface> db = database::WareDBMgr::Instance()->GetCategoryDb();
    QStringList names;
    // For "1:10^2:20" the pairs are 1:10 and 2:20; if value 10 is named Red and 20 is named M, the
    // result is "Red M". An empty text gives one empty pair, which is skipped, and so an empty
    // result.
    for (const QString &pair : attributes.split(QLatin1Char('^'))) {
        const QStringList ids = pair.split(QLatin1Char(':'));
        QList<SKU_ATT_VALUE_TYPE> values;
        QMap<qint64, SKU_ATT_VALUE_TYPE> byVid;
        // The size test comes first because it guards both at calls. A pair whose attribute can't
        // be read or whose value is unknown is left out without failing the row.
        if (ids.size() == 2 && db->GetValidAttValues(ids.at(0).toLongLong(), values, byVid)
            && byVid.contains(ids.at(1).toLongLong()))
            names << byVid.value(ids.at(1).toLongLong()).name;
    }
    return names.join(QLatin1Char(' '));
}

} // namespace ware
} // namespace Zentrova
