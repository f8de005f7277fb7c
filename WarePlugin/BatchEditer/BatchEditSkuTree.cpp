/*
 * Previews and saves a change of price or stock, given as a rule, for a list of goods and their
 * SKUs. Init comes first: it builds one item for each of the goods, and the later methods pair
 * m_items with m_wares by index. Preview only fills the "after" texts, while Save applies the rule
 * again, writes the goods and SKU tables in one transaction and brings both lists up to date. A
 * kind other than BATCH_EDIT_QX_PRICE is treated as stock.
 */
#include "WarePlugin/BatchEditer/BatchEditSkuTree.h"

#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditer/BatchEditTable.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"

#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

QSharedPointer<database::WareDbInterface> SkuWareDb()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

QString SkuRangeText(qint64 low, qint64 high)
{
    return QStringLiteral("%1-%2").arg(BatchEditTable::CentsText(low), BatchEditTable::CentsText(high));
}

// Cents from a page value in whole units, halves away from zero.
qint64 SkuRoundedCents(const QVariant &value)
{
    // The fraction goes before the value becomes cents: 12.4 gives 1200, 12.5 gives 1300 and -12.5
    // gives -1300.
    return qint64(std::llround(value.toDouble())) * 100;
}

// The first value sets both ends, so the zeros the callers start with never become the low end.
// 500, 300 and 900 give 300 to 900.
void SkuWiden(qint64 value, bool &first, qint64 &low, qint64 &high)
{
    low = first ? value : qMin(low, value);
    high = first ? value : qMax(high, value);
    first = false;
}

// The values are bound by position, so a change of column order in these statements needs the same
// change in the ExecSql calls. A SKU is found by its goods' client_id and its attributes text,
// which must therefore stay exactly as read.
const char kSkuPriceSql[] = "UPDATE ware_sku SET qx_price=? WHERE client_id=? AND attributes=?";
const char kWarePriceSql[] = "UPDATE ware_data SET qx_price=?,min_qxprice=?,max_qxprice=? WHERE client_id=?";
const char kSkuStockSql[] = "UPDATE ware_sku SET stock_num=? WHERE client_id=? AND attributes=?";
const char kWareStockSql[] = "UPDATE ware_data SET stock_num=? WHERE client_id=?";
const char kOverMarket[] = "提示：商品岚港价和SKU岚港价不能大于市场价";
const char kNotPositive[] = "提示：商品岚港价和SKU岚港价必须大于0";
const char kOverTotal[] = "提示：商品总库存必须小于999999999";
const char kNegativeStock[] = "提示：商品库存必须大于0";

} // namespace

BatchEditSkuTree::BatchEditSkuTree(int kind, QList<WARE_LIST_STRUCT> &wares)
    : m_kind(kind)
    , m_wares(wares)
{
}

void BatchEditSkuTree::Init()
{
    m_items.clear();
    for (const WARE_LIST_STRUCT &ware : m_wares)
        m_items << ItemOf(ware);
}

BatchEditSkuItem BatchEditSkuTree::ItemOf(const WARE_LIST_STRUCT &ware)
{
    BatchEditSkuItem item;
    QList<entity::WareSkuEntityPtr> skus;
    if (!SkuWareDb()->GetSkusByClientId(ware.client_id, skus))
        return item;
    // The kind decides what stored means in each row: cents for a price, pieces for stock.
    const bool price = m_kind == BATCH_EDIT_QX_PRICE;
    qint64 total = 0;
    for (const entity::WareSkuEntityPtr &sku : skus) {
        BatchEditSkuRow row;
        row.attributes = sku->GetAttributes();
        row.name = GetSkuAttrText(row.attributes);
        row.stored = price ? sku->GetQxPrice() : sku->GetStockNum();
        row.current = price ? BatchEditTable::CentsText(row.stored) : QString::number(row.stored);
        total += row.stored;
        item.skus << row;
    }
    // A price range comes from the limits kept with the goods, but a stock figure is the sum of
    // the SKU rows: stocks of 3 and 5 show 8, whatever the goods' own stock_num says.
    if (price)
        item.current = skus.isEmpty() ? BatchEditTable::CentsText(ware.qx_price)
                                      : SkuRangeText(ware.min_qxprice, ware.max_qxprice);
    else
        item.current = QString::number(skus.isEmpty() ? ware.stock_num : total);
    return item;
}

// The attributes are pairs split by '^', each an id and a value id split by ':'. For "1:20^2:31"
// the names of values 20 and 31 are joined with a space. A piece that does not split into exactly
// two parts is skipped.
QString BatchEditSkuTree::GetSkuAttrText(const QString &attributes)
{
    QStringList names;
    for (const QString &pair : attributes.split(QLatin1Char('^'))) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        const qint64 vid = parts.at(1).toLongLong();
        QString name;
        // A name found in the category database is remembered, and the remembered one serves when
        // a later lookup fails or comes back empty.
        if (database::WareDBMgr::Instance()->GetCategoryDb()->GetAttValueName(vid, name) && !name.isEmpty())
            m_mapAttValueNames.insert(vid, name);
        else
            name = m_mapAttValueNames.value(vid);
        names << name;
    }
    return names.join(QLatin1Char(' '));
}

void BatchEditSkuTree::ClearAfter(BatchEditSkuItem &item)
{
    item.after.clear();
    for (BatchEditSkuRow &sku : item.skus)
        sku.after.clear();
}

qint64 BatchEditSkuTree::NewSkuPrice(const BatchEditSkuRow &sku, const Rule &rule) const
{
    // The current price in whole units from the stored cents, halves up.
    const qint64 current = qint64(std::floor((double(sku.stored) + 50.0) / 100.0));
    // The result is cut, not rounded, unlike in SkuRoundedCents: a stored 1250 reaches the rule as
    // 13, and a result of 13.9 becomes 1300.
    return qint64(std::trunc(rule(current).toDouble())) * 100;
}

// Preview and save leave out the same prices, so a save stores what the
// preview showed.
bool BatchEditSkuTree::AcceptsQxPrice(qint64 cents, qint64 marketPrice, bool &overMarket)
{
    // With a market price of 5000 cents, 5000 is accepted, 5100 sets overMarket and 0 sets
    // m_notPositive. The flags are only ever raised here, so many refused prices still lead to one
    // message of each sort.
    if (cents <= 0)
        m_notPositive = true;
    else if (cents > marketPrice)
        overMarket = true;
    else
        return true;
    return false;
}

void BatchEditSkuTree::Preview(const Rule &rule, QStringList &messages)
{
    // Reset for each run, since the flag is a member and would otherwise repeat the message of an
    // earlier run.
    m_notPositive = false;
    bool flag = false;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_kind == BATCH_EDIT_QX_PRICE) {
            PreviewQxPrice(i, rule, flag);
        } else if (!PreviewStock(i, rule, flag)) {
            // A total over the limit ends the preview at once; the goods after it keep the texts
            // they had.
            messages << QString::fromUtf8(kOverTotal);
            break;
        }
    }
    // The one flag means "over the market price" for prices and "negative" for stock, hence the
    // choice of message.
    if (flag)
        messages << QString::fromUtf8(m_kind == BATCH_EDIT_QX_PRICE ? kOverMarket : kNegativeStock);
    if (m_notPositive)
        messages << QString::fromUtf8(kNotPositive);
}

void BatchEditSkuTree::PreviewQxPrice(int index, const Rule &rule, bool &overMarket)
{
    BatchEditSkuItem &item = m_items[index];
    const WARE_LIST_STRUCT &ware = m_wares.at(index);
    if (!item.checked)
        return ClearAfter(item);
    if (item.skus.isEmpty()) {
        // Goods without SKUs hand the rule their exact price, so 1250 cents arrives as 12.5; a
        // SKU's price is rounded to whole units first.
        const qint64 cents = SkuRoundedCents(rule(double(ware.qx_price) / 100.0));
        if (AcceptsQxPrice(cents, ware.market_price, overMarket))
            item.after = BatchEditTable::CentsText(cents);
        return;
    }
    bool first = true;
    qint64 low = 0;
    qint64 high = 0;
    for (BatchEditSkuRow &sku : item.skus) {
        // Starts as the stored price and is replaced, inside the CentsText call below, only by an
        // accepted one. Unticked and refused SKUs thus still count in the range: with 1000 and
        // 2000 stored and the second raised to 3000, it runs from 1000 to 3000.
        qint64 value = sku.stored;
        const qint64 cents = sku.checked ? NewSkuPrice(sku, rule) : 0;
        if (!sku.checked)
            sku.after.clear();
        else if (AcceptsQxPrice(cents, ware.market_price, overMarket))
            sku.after = BatchEditTable::CentsText(value = cents);
        SkuWiden(value, first, low, high);
    }
    item.after = SkuRangeText(low, high);
}

bool BatchEditSkuTree::StockTotalWithin(const BatchEditSkuItem &item, const Rule &rule) const
{
    // The total the item would hold: unchanged SKUs count with their stock.
    qint64 total = 0;
    for (const BatchEditSkuRow &sku : item.skus) {
        // -1 stands for an unticked SKU and falls in with negative results, so both count with
        // their old stock. With stocks 5 and 7, a result of -2 for the first and the second
        // unticked, the total stays 12.
        const qint64 n = sku.checked ? rule(sku.stored).toLongLong() : -1;
        total += n >= 0 ? n : sku.stored;
    }
    return total <= kMaxTotalStock;
}

bool BatchEditSkuTree::PreviewStock(int index, const Rule &rule, bool &negative)
{
    BatchEditSkuItem &item = m_items[index];
    if (!item.checked) {
        ClearAfter(item);
        return true;
    }
    if (item.skus.isEmpty()) {
        const qint64 n = rule(m_wares.at(index).stock_num).toLongLong();
        negative = negative || n < 0;
        if (n >= 0)
            item.after = QString::number(n);
        return true;
    }
    // Tested before the loop, so that goods over the limit have none of their SKU texts changed.
    if (!StockTotalWithin(item, rule))
        return false;
    qint64 total = 0;
    for (BatchEditSkuRow &sku : item.skus) {
        const qint64 n = sku.checked ? rule(sku.stored).toLongLong() : -1;
        if (!sku.checked)
            sku.after.clear();
        else if (n < 0)
            negative = true;
        else
            sku.after = QString::number(n);
        total += n >= 0 ? n : sku.stored;
    }
    item.after = QString::number(total);
    return true;
}

bool BatchEditSkuTree::Save(const Rule &rule, QStringList &messages)
{
    // SaveRows changes both lists row by row as it writes, so copies are needed to undo the memory
    // side when a later row or the commit fails.
    const QList<WARE_LIST_STRUCT> waresBefore = m_wares;
    const QList<BatchEditSkuItem> itemsBefore = m_items;
    m_notPositive = false;
    if (!SkuWareDb()->BeginTransaction())
        return false;
    bool flag = false;
    bool overLimit = false;
    // The commit is tried only when every row went through; a failed commit is rolled back like a
    // failed row.
    const bool stored = SaveRows(rule, flag, overLimit) && SkuWareDb()->Commit();
    if (!stored) {
        SkuWareDb()->Rollback();
        // The list must never hand the main window values that are not stored.
        m_wares = waresBefore;
        m_items = itemsBefore;
    }
    if (overLimit)
        messages << QString::fromUtf8(kOverTotal);
    // Reported after a successful save as well: a refused price or a negative stock is left out
    // and does not fail the save.
    if (flag)
        messages << QString::fromUtf8(m_kind == BATCH_EDIT_QX_PRICE ? kOverMarket : kNegativeStock);
    if (m_notPositive)
        messages << QString::fromUtf8(kNotPositive);
    return stored;
}

bool BatchEditSkuTree::SaveRows(const Rule &rule, bool &flag, bool &overLimit)
{
    for (int i = 0; i < m_items.size(); ++i) {
        const WARE_LIST_STRUCT before = m_wares.at(i);
        // The values before and after are compared so that only goods whose numbers really changed
        // are marked as not uploaded. A rule that gives back the same number leaves the mark
        // alone.
        const QList<qint64> skusBefore = StoredSkuValues(m_items.at(i));
        const bool ok =
            m_kind == BATCH_EDIT_QX_PRICE ? SaveQxPrice(i, rule, flag) : SaveStock(i, rule, flag, overLimit);
        if (!ok)
            return false;
        const WARE_LIST_STRUCT &after = m_wares.at(i);
        if (after.qx_price != before.qx_price || after.min_qxprice != before.min_qxprice
            || after.max_qxprice != before.max_qxprice || after.stock_num != before.stock_num
            || StoredSkuValues(m_items.at(i)) != skusBefore)
            BatchEditTable::MarkNotUploaded(m_wares[i]);
    }
    return true;
}

// Takes the stored numbers alone, because the current and after texts can change without any
// change in the data.
QList<qint64> BatchEditSkuTree::StoredSkuValues(const BatchEditSkuItem &item)
{
    QList<qint64> values;
    for (const BatchEditSkuRow &sku : item.skus)
        values << sku.stored;
    return values;
}

bool BatchEditSkuTree::SaveQxPrice(int index, const Rule &rule, bool &overMarket)
{
    BatchEditSkuItem &item = m_items[index];
    WARE_LIST_STRUCT &ware = m_wares[index];
    if (!item.checked) {
        ClearAfter(item);
        return true;
    }
    qint64 low = 0;
    qint64 high = 0;
    // The SKUs go first because their prices, new or kept, give the low and high ends written with
    // the goods.
    if (!SaveQxSkus(index, rule, overMarket, low, high))
        return false;
    // The goods' own price goes through the rule even when there are SKUs, as the goods row keeps
    // a price of its own beside the range.
    const qint64 price = SkuRoundedCents(rule(double(ware.qx_price) / 100.0));
    if (item.skus.isEmpty())
        low = high = price; // so the list's range shows the new price
    if (!AcceptsQxPrice(price, ware.market_price, overMarket))
        return true;
    if (!SkuWareDb()->ExecSql(QString::fromLatin1(kWarePriceSql), {price, low, high, ware.client_id}))
        return false;
    ware.qx_price = price;
    ware.min_qxprice = low;
    ware.max_qxprice = high;
    item.current = item.skus.isEmpty() ? BatchEditTable::CentsText(price) : SkuRangeText(low, high);
    item.after = item.current;
    return true;
}

// Saves the accepted prices of ticked SKUs and returns the range over all the SKUs. Without SKUs
// low and high are left as passed, and the caller fills them in. False means a failed statement,
// not a refused price.
bool BatchEditSkuTree::SaveQxSkus(int index, const Rule &rule, bool &overMarket, qint64 &low, qint64 &high)
{
    const WARE_LIST_STRUCT &ware = m_wares.at(index);
    bool first = true;
    for (BatchEditSkuRow &sku : m_items[index].skus) {
        const qint64 cents = sku.checked ? NewSkuPrice(sku, rule) : 0;
        if (!sku.checked) {
            sku.after.clear();
        } else if (AcceptsQxPrice(cents, ware.market_price, overMarket)) {
            if (!SkuWareDb()->ExecSql(QString::fromLatin1(kSkuPriceSql), {cents, ware.client_id, sku.attributes}))
                return false;
            // The row changes only after its statement succeeded, and it then feeds the range
            // below with the new price.
            sku.stored = cents;
            sku.current = sku.after = BatchEditTable::CentsText(cents);
        }
        SkuWiden(sku.stored, first, low, high);
    }
    return true;
}

bool BatchEditSkuTree::SaveStock(int index, const Rule &rule, bool &negative, bool &overLimit)
{
    BatchEditSkuItem &item = m_items[index];
    WARE_LIST_STRUCT &ware = m_wares[index];
    if (!item.checked) {
        ClearAfter(item);
        return true;
    }
    qint64 total = 0;
    if (item.skus.isEmpty()) {
        total = rule(ware.stock_num).toLongLong();
    } else if (!StockTotalWithin(item, rule)) {
        // Tells Save that the limit, not the database, stopped the run. The false return rolls
        // back the goods already written, too.
        overLimit = true;
        return false;
    } else if (!SaveStockSkus(index, rule, negative, total)) {
        return false;
    }
    // For goods without SKUs a negative result writes nothing, and returning true lets the
    // remaining goods be saved.
    if (total < 0) {
        negative = true;
        return true;
    }
    if (!SkuWareDb()->ExecSql(QString::fromLatin1(kWareStockSql), {total, ware.client_id}))
        return false;
    ware.stock_num = total;
    item.current = item.after = QString::number(total);
    return true;
}

// Adds to total, so the caller must pass it in as 0. A negative result skips that SKU and raises
// the flag; only a failed statement returns false.
bool BatchEditSkuTree::SaveStockSkus(int index, const Rule &rule, bool &negative, qint64 &total)
{
    const QString clientId = m_wares.at(index).client_id;
    for (BatchEditSkuRow &sku : m_items[index].skus) {
        const qint64 n = sku.checked ? rule(sku.stored).toLongLong() : -1;
        if (!sku.checked) {
            sku.current = QString::number(sku.stored);
            sku.after.clear();
        } else if (n < 0) {
            negative = true;
        } else {
            if (!SkuWareDb()->ExecSql(QString::fromLatin1(kSkuStockSql), {n, clientId, sku.attributes}))
                return false;
            sku.stored = n;
            sku.current = sku.after = QString::number(n);
        }
        // By now stored holds the new stock if one was written and the old one if not, so the
        // goods total matches the SKU rows: stocks 4 and 6 with the first set to 9 give 15.
        total += sku.stored;
    }
    return true;
}

} // namespace ware
} // namespace Zentrova
