/*
 * Exports the goods of one kind on top of the commodity export. The categories of the kind decide
 * which items are written, first by a single field and then by the loaded item. The title line
 * decides which free-text attributes get a column and keeps them in m_extendedAttributes and
 * m_hasAttributeText; each record follows these two members. The title line therefore has to be
 * built before the records, or their cells would not line up.
 */
#include "WarePlugin/csvexport/WareCSVBookAVdioExport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/commands/BookAudioVideoCheck.h"

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

const int kFreeTextInput = 3;

} // namespace

WareCSVBookAVdioExport::WareCSVBookAVdioExport(int kind, QObject *parent)
    : WareCSVCommodityExport(kind, parent)
{
    // During construction the base class reaches only its own InitFieldMap, so the titles of this
    // class need this second call.
    InitFieldMap();
}

WareCSVBookAVdioExport::~WareCSVBookAVdioExport() = default;

void WareCSVBookAVdioExport::InitFieldMap()
{
    WareCSVCommodityExport::InitFieldMap();
    const QMap<QString, QString> required = {
        {"title", tr("*商品名称")},   {"cid", tr("*三级分类ID")},   {"qx_price", tr("*岚港价")},
        {"market_price", tr("*市场价")}, {"weight", tr("*商品毛重")}, {"stock_num", tr("*库存量")},
        {"desc", tr("*商品描述")},    {"outer_id", tr("商家skuid")}, {"logo", tr("*统一主图")}};
    // insert replaces the base title of the same key; columns not named above keep theirs.
    for (auto it = required.cbegin(); it != required.cend(); ++it)
        m_titles.insert(it.key(), it.value());
}

bool WareCSVBookAVdioExport::LoadKindCategories()
{
    m_kindCategories = BookAudioVideoCheck::KindCategories(GetKind());
    return !m_kindCategories.isEmpty();
}

bool WareCSVBookAVdioExport::WriteHeader()
{
    // Reset for each title line, so a second run neither repeats attributes nor keeps cells for
    // titles that were not written.
    m_extendedAttributes.clear();
    m_hasAttributeText = false;
    return WareCSVCommodityExport::WriteHeader();
}

bool WareCSVBookAVdioExport::AppendTitles(const QString &column, QStringList &titles)
{
    if (column.contains(QLatin1String("attributes"))) {
        AppendExtendedTitles(titles);
        return true;
    }
    if (column.contains(QLatin1String("cubage"))) {
        // One column becomes three titles here, so a record needs three cells in the same place.
        titles << tr("*[包装]长") << tr("*[包装]宽") << tr("*[包装]高");
        return true;
    }
    return WareCSVCommodityExport::AppendTitles(column, titles);
}

// The kind's categories come as a set; the lowest id makes the titles the
// same in every run.
void WareCSVBookAVdioExport::AppendExtendedTitles(QStringList &titles)
{
    // Also makes sure the set is not empty, since min_element would otherwise return the end,
    // which must not be dereferenced.
    if (!LoadKindCategories())
        return;
    const qint64 cid = *std::min_element(m_kindCategories.cbegin(), m_kindCategories.cend());
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    // Returning here adds no titles and leaves m_hasAttributeText false, so the records add no
    // cells for this column either.
    if (!CatsLoader::Instance()->GetCatAttributes(cid, attrs, groups))
        return;
    for (const CATEGORY_ATT_ITEM &attr : qAsConst(attrs)) {
        if (attr.input_type != kFreeTextInput)
            continue;
        // The title and the remembered attribute are added together; AppendExtendedValues relies
        // on both having the same order and number.
        titles << (attr.is_req != 0 ? QStringLiteral("*") : QString()) + attr.name;
        m_extendedAttributes << attr;
    }
    titles << tr("扩展属性");
    m_hasAttributeText = true;
}

bool WareCSVBookAVdioExport::Export()
{
    // The title line loads the categories only for an attributes column, but the check of each
    // item needs them in every run.
    if (!Prepare() || !LoadKindCategories())
        return EndRun(false);
    // One entity serves the whole run and is passed to LoadWare again for each item.
    entity::WareDataEntity ware;
    RunItems([&](const QString &clientId) { return ExportBook(clientId, ware); },
             tr("共需导出%1个商品，正在导出第%2个商品，已成功%3个，失败%4个"),
             QStringLiteral("WareCSVBookVideoExport"));
    // Success is judged by m_fileKept and not by the result of RunItems.
    return EndRun(m_fileKept);
}

// The category is read alone first, so goods of other kinds are never loaded.
bool WareCSVBookAVdioExport::ExportBook(const QString &clientId, entity::WareDataEntity &ware)
{
    if (!IsOfKind(clientId)) {
        m_error = tr("该商品岚港分类与导出类型不同，跳过！");
        return false;
    }
    if (!LoadWare(clientId, ware))
        return false;
    if (!m_kindCategories.contains(ware.GetCid())) {
        m_error = tr("该商品类目类型与指定导出类型不同，跳过导出！");
        return false;
    }
    return WriteRecordLine(BuildRecord(ware));
}

bool WareCSVBookAVdioExport::IsOfKind(const QString &clientId)
{
    QVariant cid;
    // A failed read counts as another kind, so the item is passed over with the message for that
    // case.
    return database::WareDBMgr::Instance()->GetWareDb()->GetWareField(QStringLiteral("cid"), cid, clientId, QString())
           && m_kindCategories.contains(cid.toLongLong());
}

void WareCSVBookAVdioExport::AppendValues(const QString &column, entity::WareDataEntity &ware, QStringList &record)
{
    if (column == QLatin1String("attributes"))
        AppendExtendedValues(ware, record);
    else
        WareCSVCommodityExport::AppendValues(column, ware, record);
}

// Matched by name: the item's category may be another one of the kind than
// the one that gave the titles.
void WareCSVBookAVdioExport::AppendExtendedValues(const entity::WareDataEntity &ware, QStringList &record) const
{
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    QMap<qint64, QList<CATEGORY_ATT_VALUE>> cached;
    QMap<QString, qint64> ids;
    CatsLoader *cats = CatsLoader::Instance();
    // If either call fails, ids stays empty and the loop below still writes one empty cell per
    // title, which keeps later columns in place.
    if (cats->GetCatAttributes(ware.GetCid(), attrs, groups) && cats->GetCachedCatAttributes(ware.GetCid(), cached))
        ids = cats->GetAttributeIdMap(ware.GetCid(), attrs);
    for (const CATEGORY_ATT_ITEM &attr : m_extendedAttributes)
        record << (ids.contains(attr.name) ? TypedValue(ware, ids.value(attr.name)) : QString());
    if (m_hasAttributeText)
        record << AttributeText(ware.GetAttributes(), ids, attrs);
}

// input_pids and input_strs are parallel lists; of unequal length, neither
// can be trusted.
QString WareCSVBookAVdioExport::TypedValue(const entity::WareDataEntity &ware, qint64 aid)
{
    const QStringList pids = ware.GetInputPids().split(QLatin1Char('|'));
    const QStringList strs = ware.GetInputStrs().split(QLatin1Char('|'));
    // With pids "12|34", strs "a|b" and aid 34 the position is 1 and the result "b"; an id that is
    // not listed gives an empty text.
    const int at = pids.indexOf(QString::number(aid));
    return pids.size() == strs.size() && at >= 0 ? strs.at(at) : QString();
}

// "aid:vid|aid:vid" -> "name:value name|…" for the attributes of the category.
QString WareCSVBookAVdioExport::AttributeText(const QString &attributes, const QMap<QString, qint64> &ids,
                                              const QList<CATEGORY_ATT_ITEM> &attrs)
{
    // Turns the name-to-id map around, because the stored text holds ids and the output needs
    // names.
    QMap<qint64, QString> names;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        names.insert(it.value(), it.key());
    QStringList entries;
    for (const QString &part : attributes.split(QLatin1Char('|'))) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // "7:" leaves only one piece, as empty parts are skipped, and gets id 0 like text that is
        // no number; the check below drops both.
        const qint64 aid = pieces.size() == 2 ? pieces.at(0).toLongLong() : 0;
        if (aid == 0 || !names.contains(aid))
            continue;
        // With attribute 5 named "A" and its value 51 named "B", "5:51" becomes "A:B". A value id
        // without a name leaves the part after the colon empty.
        entries << names.value(aid) + QLatin1Char(':')
                       + CatsLoader::Instance()->GetAttValueNameMap(aid, attrs).value(pieces.at(1).toLongLong());
    }
    return entries.join(QLatin1Char('|'));
}

} // namespace ware
} // namespace Zentrova
