/*
 * Applies one rule to the checked rows of a goods list, first as a preview that only fills the
 * after cells, then as a save into the goods database. Init must run first: it builds one cell per
 * goods entry, and the later loops count over the cells and read the goods at the same index. Save
 * wraps SaveRows in a transaction; SaveRows hands each checked row to SaveValue, which picks the
 * writer for m_kind. Writers change the database and, for values held in the list, the caller's
 * entry too. Descriptions take their own path through SaveDescriptions and report row by row.
 */
#include "WarePlugin/BatchEditer/BatchEditTable.h"

#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditer/WareDescProcess.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/utils/ZLog.h"

#include <QStringList>

#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

QSharedPointer<database::WareDbInterface> TableWareDb()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

// The page's value in whole units, truncated toward zero, as cents.
qint64 TableWholeCents(double value)
{
    // The fraction is cut before the step to cents, so 19.99 gives 1900 and not 1999.
    return qint64(std::trunc(value)) * 100;
}

// A shop-category value: the ids and the names, two texts or one joined by "|".
QStringList TableCategoryParts(const QVariant &value)
{
    // A text must split into exactly two parts to be used: "12|Shoes" gives the id text "12" and
    // the name "Shoes", while a name with a further "|" gives three parts and the callers then
    // leave the row alone.
    if (value.type() == QVariant::String)
        return value.toString().split(QLatin1Char('|'));
    return value.toStringList();
}

// The stored item with the size parts that are not 0 put in.
bool TableMergedSize(const QString &clientId, const QStringList &parts, entity::WareDataEntity &ware)
{
    // The parts stand in the order length, width, height, weight. A part of 0, or one that is no
    // number and so converts to 0, keeps the stored value: 100 x 50 x 20 with "0", "60", "0", "0"
    // becomes 100 x 60 x 20 at the old weight.
    if (parts.size() != 4 || !TableWareDb()->GetWare(clientId, &ware, false))
        return false;
    if (parts.at(0).toLongLong() != 0)
        ware.SetLength(parts.at(0).toLongLong());
    if (parts.at(1).toLongLong() != 0)
        ware.SetWide(parts.at(1).toLongLong());
    if (parts.at(2).toLongLong() != 0)
        ware.SetHigh(parts.at(2).toLongLong());
    if (parts.at(3).toDouble() > 0)
        ware.SetWeight(parts.at(3).toDouble());
    return true;
}

// In these statements the new value is bound first and the client_id second; the value lists given
// to ExecSql follow that order.
const char kTitleSql[] = "UPDATE ware_data SET title=? WHERE client_id=?";
const char kAdSql[] = "UPDATE ware_data SET ad_content=? WHERE client_id=?";
const char kCostSql[] = "UPDATE ware_data SET cost_price=? WHERE client_id=?";
const char kMarketSql[] = "UPDATE ware_data SET market_price=? WHERE client_id=?";
const char kSellerCatsSql[] = "UPDATE ware_data SET shop_categorys=? WHERE client_id=?";
const char kUploadSql[] = "UPDATE ware_data SET upload_status=? WHERE client_id=?";
// Holds text beyond Latin-1, so it is read with fromUtf8, unlike the statements above.
const char kMarketBelowQx[] = "提示：市场价不能小于岚港价";

} // namespace

// The goods list is kept by reference: a save writes through to the caller's entries, so the list
// must outlive this object and keep its rows and their order after Init.
BatchEditTable::BatchEditTable(int kind, QList<WARE_LIST_STRUCT> &wares)
    : m_kind(kind)
    , m_wares(wares)
{
}

int BatchEditTable::ColumnCount() const
{
    return AfterColumn() + 1;
}

int BatchEditTable::AfterColumn() const
{
    // Title and description rows need no separate current-value column because the title itself is
    // the before cell, giving three columns; the other kinds have four.
    return m_kind == BATCH_EDIT_TITLE || m_kind == BATCH_EDIT_DESC ? 2 : 3;
}

QString BatchEditTable::CentsText(qint64 cents)
{
    return QString::number(double(cents) / 100.0, 'f', 2);
}

QString BatchEditTable::SizeText(const entity::WareDataEntity &ware)
{
    // SaveValue compares this text with the before cell to decide whether a size changed, so Init
    // and the save must both build it here.
    return QStringList{QStringLiteral("【包装】长：%1mm").arg(ware.GetLength()),
                       QStringLiteral("【包装】宽：%1mm").arg(ware.GetWide()),
                       QStringLiteral("【包装】高：%1mm").arg(ware.GetHigh()),
                       QStringLiteral("  商品毛重 ：%1kg").arg(QString::number(ware.GetWeight(), 'f', 3))}
        .join(QLatin1Char('\n'));
}

void BatchEditTable::Init()
{
    // Starting from fresh cells also checks every row again and drops earlier after texts and
    // failure marks.
    m_cells.clear();
    for (const WARE_LIST_STRUCT &ware : m_wares) {
        BatchEditCell cell;
        cell.before = AfterColumn() == 2 ? ware.title : CurrentValue(ware);
        m_cells << cell;
    }
}

QString BatchEditTable::CurrentValue(const WARE_LIST_STRUCT &ware) const
{
    QString text;
    switch (m_kind) {
    case BATCH_EDIT_AD:
        return ware.ad_content;
    case BATCH_EDIT_PACK_LISTING:
        if (!TableWareDb()->GetPackListing(ware.client_id, text))
            ZLOG_ERROR("ware", QStringLiteral("获取商品包装清单失败，商品client_id: %1").arg(ware.client_id));
        return text;
    case BATCH_EDIT_SERVICE:
        if (!TableWareDb()->GetService(ware.client_id, text))
            ZLOG_ERROR("ware", QStringLiteral("获取商品售后服务失败，商品client_id: %1").arg(ware.client_id));
        return text;
    case BATCH_EDIT_COST_PRICE:
        // A price of 0 or less shows as an empty cell, while 1250 shows as "12.50".
        return ware.cost_price > 0 ? CentsText(ware.cost_price) : QString();
    case BATCH_EDIT_MARKET_PRICE:
        return ware.market_price > 0 ? CentsText(ware.market_price) : QString();
    case BATCH_EDIT_SHOP_CATEGORY:
        return CatsLoader::Instance()->GetSellerCatsText(ware.shop_categorys);
    case BATCH_EDIT_SIZE: {
        // The size is read from the database here; an item that cannot be read gets an empty cell.
        entity::WareDataEntity stored(ware.client_id);
        return TableWareDb()->GetWare(ware.client_id, &stored, false) ? SizeText(stored) : QString();
    }
    default:
        return QString();
    }
}

QString BatchEditTable::Preview(const Rule &rule)
{
    QString warning;
    for (int i = 0; i < m_cells.size(); ++i) {
        // An unchecked row loses the after text of an earlier preview. The warning is shared by
        // all rows, so one refused row is enough to return it.
        m_cells[i].after = m_cells.at(i).checked ? PreviewValue(i, rule, warning) : QString();
        m_cells[i].failed = false;
    }
    return warning;
}

QString BatchEditTable::PreviewValue(int row, const Rule &rule, QString &warning) const
{
    const WARE_LIST_STRUCT &ware = m_wares.at(row);
    switch (m_kind) {
    case BATCH_EDIT_TITLE:
        return rule(ware.title).toString();
    case BATCH_EDIT_AD:
        return rule(ware.ad_content).toString();
    case BATCH_EDIT_PACK_LISTING:
    case BATCH_EDIT_SERVICE:
        // These texts are not in the goods entry, so the rule works on the cell that Init or the
        // last save filled.
        return rule(m_cells.at(row).before).toString();
    case BATCH_EDIT_COST_PRICE:
        return QString::number(rule(double(ware.cost_price) / 100.0).toDouble(), 'f', 2);
    case BATCH_EDIT_MARKET_PRICE: {
        const qint64 cents = TableWholeCents(rule(double(ware.market_price) / 100.0).toDouble());
        // Both sides are cents, and the comparison uses the truncated price. With qx_price at
        // 1050, a result of 10.99 becomes 1000 and is refused, while 11.00 becomes 1100 and
        // passes.
        if (cents >= ware.qx_price)
            return CentsText(cents);
        warning = QString::fromUtf8(kMarketBelowQx);
        return QString();
    }
    case BATCH_EDIT_SHOP_CATEGORY: {
        const QStringList parts = TableCategoryParts(rule(QString()));
        return parts.size() == 2 ? parts.at(1) : QString();
    }
    case BATCH_EDIT_SIZE: {
        entity::WareDataEntity merged(ware.client_id);
        // Uses the same merge as SaveSize but stores nothing, so the untouched parts appear with
        // their stored values.
        return TableMergedSize(ware.client_id, rule(QVariant()).toStringList(), merged) ? SizeText(merged) : QString();
    }
    default:
        return QString();
    }
}

bool BatchEditTable::Save(const Rule &rule, const SellerCatsChanged &changed, QString &warning)
{
    // The writers alter the entries in place while the batch runs, so both lists are copied first.
    // The goods copy also supplies the old categories for the callback below.
    const QList<WARE_LIST_STRUCT> waresBefore = m_wares;
    const QList<BatchEditCell> cellsBefore = m_cells;
    if (!TableWareDb()->BeginTransaction())
        return false;
    // Commit is reached only when no row failed, and a failed commit takes the same way back as a
    // failed row.
    const bool stored = SaveRows(rule, warning) && TableWareDb()->Commit();
    if (!stored) {
        TableWareDb()->Rollback();
        // The list must never hand the main window values that are not stored.
        m_wares = waresBefore;
        m_cells = cellsBefore;
        return false;
    }
    // Runs only after the commit, so the receiver never hears of categories that were rolled back.
    // Unchecked rows are reported too, with equal old and new values.
    if (m_kind == BATCH_EDIT_SHOP_CATEGORY && changed) {
        for (int i = 0; i < m_wares.size(); ++i)
            changed(m_wares.at(i).ware_id, m_wares.at(i).client_id, waresBefore.at(i).shop_categorys,
                    m_wares.at(i).shop_categorys);
    }
    return true;
}

bool BatchEditTable::SaveRows(const Rule &rule, QString &warning)
{
    for (int i = 0; i < m_cells.size(); ++i) {
        QString shown;
        bool changed = false;
        if (m_cells.at(i).checked && !SaveValue(i, rule, shown, warning, changed))
            return false;
        // The mark is written inside the batch's transaction, so a later failing row takes it back
        // together with the value.
        if (changed)
            MarkNotUploaded(m_wares[i]);
        BatchEditCell &cell = m_cells[i];
        // The new value becomes the base shown for the next edit. A refused row has an empty shown
        // text and keeps its before cell.
        if (cell.checked && !shown.isEmpty())
            cell.before = shown;
        cell.after = shown;
        cell.failed = false;
    }
    return true;
}

bool BatchEditTable::SaveValue(int row, const Rule &rule, QString &shown, QString &warning, bool &changed)
{
    WARE_LIST_STRUCT &ware = m_wares[row];
    // The copy is what the comparison at the end uses to find out whether a writer really changed
    // the entry.
    const WARE_LIST_STRUCT before = ware;
    bool ok = true;
    switch (m_kind) {
    case BATCH_EDIT_TITLE:
    case BATCH_EDIT_AD:
        shown = rule(m_kind == BATCH_EDIT_TITLE ? ware.title : ware.ad_content).toString();
        ok = SaveText(ware, shown);
        break;
    case BATCH_EDIT_PACK_LISTING:
    case BATCH_EDIT_SERVICE:
        shown = rule(m_cells.at(row).before).toString();
        // An unchanged text is not written at all. The result is settled here because the
        // comparison below covers only fields of the goods entry.
        changed = shown != m_cells.at(row).before && SaveExtText(ware, shown);
        return true;
    case BATCH_EDIT_COST_PRICE:
        ok = SavePrice(ware, rule(double(ware.cost_price) / 100.0).toDouble(), shown, warning);
        break;
    case BATCH_EDIT_MARKET_PRICE:
        ok = SavePrice(ware, rule(double(ware.market_price) / 100.0).toDouble(), shown, warning);
        break;
    case BATCH_EDIT_SHOP_CATEGORY:
        ok = SaveSellerCats(ware, rule(QString()), shown);
        break;
    case BATCH_EDIT_SIZE:
        ok = SaveSize(ware, rule(QVariant()), shown);
        // SaveSize leaves the goods entry untouched, so the change shows only in the size text; an
        // empty one means nothing was stored.
        changed = !shown.isEmpty() && shown != m_cells.at(row).before;
        return ok;
    default:
        return true;
    }
    // A rule that yields the old value leaves the fields equal, so the row is not marked for
    // upload.
    changed = ware.title != before.title || ware.ad_content != before.ad_content
              || ware.cost_price != before.cost_price || ware.market_price != before.market_price
              || ware.shop_categorys != before.shop_categorys;
    return ok;
}

bool BatchEditTable::SaveText(WARE_LIST_STRUCT &ware, const QString &text)
{
    const bool title = m_kind == BATCH_EDIT_TITLE;
    // The entry in memory follows only after the database accepted the text.
    if (!TableWareDb()->ExecSql(QString::fromLatin1(title ? kTitleSql : kAdSql), {text, ware.client_id}))
        return false;
    (title ? ware.title : ware.ad_content) = text;
    return true;
}

bool BatchEditTable::SavePrice(WARE_LIST_STRUCT &ware, double value, QString &shown, QString &warning)
{
    const qint64 cents = TableWholeCents(value);
    const bool market = m_kind == BATCH_EDIT_MARKET_PRICE;
    if (market && cents < ware.qx_price) {
        warning = QString::fromUtf8(kMarketBelowQx);
        // A refused market price is no failure: the warning is set, shown stays empty and the
        // batch goes on with the next row. A false here would roll back all rows.
        return true;
    }
    if (!TableWareDb()->ExecSql(QString::fromLatin1(market ? kMarketSql : kCostSql), {cents, ware.client_id}))
        return false;
    (market ? ware.market_price : ware.cost_price) = cents;
    shown = CentsText(cents);
    return true;
}

bool BatchEditTable::SaveSellerCats(WARE_LIST_STRUCT &ware, const QVariant &value, QString &shown)
{
    const QStringList parts = TableCategoryParts(value);
    // Without both ids and names there is nothing to store, and the row is passed over without
    // failing the batch.
    if (parts.size() != 2)
        return true;
    if (!TableWareDb()->ExecSql(QString::fromLatin1(kSellerCatsSql), {parts.at(0), ware.client_id}))
        return false;
    ware.shop_categorys = parts.at(0);
    shown = parts.at(1);
    return true;
}

bool BatchEditTable::SaveExtText(const WARE_LIST_STRUCT &ware, const QString &text)
{
    if (m_kind == BATCH_EDIT_PACK_LISTING && !TableWareDb()->SetPackListing(ware.client_id, text)) {
        ZLOG_ERROR("ware", QStringLiteral("修改商品包装清单失败，商品client_id: %1").arg(ware.client_id));
        return false;
    }
    if (m_kind == BATCH_EDIT_SERVICE && !TableWareDb()->SetService(ware.client_id, text)) {
        ZLOG_ERROR("ware", QStringLiteral("修改商品售后服务失败，商品client_id: %1").arg(ware.client_id));
        return false;
    }
    return true;
}

bool BatchEditTable::SaveSize(const WARE_LIST_STRUCT &ware, const QVariant &value, QString &shown)
{
    entity::WareDataEntity merged(ware.client_id);
    // Returning true with shown empty skips this row only; SaveValue then reports no change.
    if (!TableMergedSize(ware.client_id, value.toStringList(), merged))
        return true;
    // Inside the batch's transaction: the store nests as a savepoint, and a
    // size that is not stored fails the batch rather than show as saved.
    if (!TableWareDb()->SaveWareWithImages(&merged)) {
        ZLOG_ERROR("ware", QStringLiteral("修改商品尺寸失败，商品client_id: %1").arg(ware.client_id));
        return false;
    }
    shown = SizeText(merged);
    return true;
}

void BatchEditTable::MarkNotUploaded(WARE_LIST_STRUCT &ware)
{
    // Status 2 is left as it is, in the database and in the entry; other rows go to 0.
    if (ware.upload_status == 2)
        return;
    if (!TableWareDb()->ExecSql(QString::fromLatin1(kUploadSql), {0, ware.client_id}))
        ZLOG_ERROR("ware", QStringLiteral("修改上传状态失败，商品client_id: %1").arg(ware.client_id));
    ware.upload_status = 0;
}

bool BatchEditTable::SaveDescriptions(int type, const QString &first, const QString &second)
{
    // One processor serves all rows, so its message must be copied into the cell before the next
    // row is processed.
    WareDescProcess process;
    bool result = true;
    for (int i = 0; i < m_cells.size(); ++i) {
        if (!m_cells.at(i).checked)
            continue;
        const QString clientId = m_wares.at(i).client_id;
        QString oldDesc;
        QString newDesc;
        process.ReadDesc(clientId, oldDesc);
        // The description is stored only if processing succeeded, and the row is marked only if
        // the stored text differs from the old one.
        const bool ok =
            process.ProcessDesc(oldDesc, newDesc, type, first, second) && process.SaveDesc(clientId, newDesc);
        if (ok && newDesc != oldDesc)
            MarkNotUploaded(m_wares[i]);
        // A failed row does not stop the loop. No transaction is opened here, so this method does
        // not take back rows stored earlier; the result is false as soon as one row failed.
        result = result && ok;
        m_cells[i].after = process.m_strMsg;
        m_cells[i].failed = !ok;
    }
    return result;
}

QList<QPair<QString, QString>> BatchEditTable::CheckedTitles() const
{
    QList<QPair<QString, QString>> titles;
    for (int i = 0; i < m_cells.size(); ++i) {
        // Titles come from the goods entries, so after a successful title save they are the new
        // ones.
        if (m_cells.at(i).checked)
            titles << qMakePair(m_wares.at(i).client_id, m_wares.at(i).title);
    }
    return titles;
}

} // namespace ware
} // namespace Zentrova
