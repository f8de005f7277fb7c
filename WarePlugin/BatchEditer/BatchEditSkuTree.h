#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace Zentrova {
namespace ware {

// One SKU row of the preview tree without its widget.
struct BatchEditSkuRow
{
    bool checked = true;
    QString attributes;
    QString name;
    // The stored value: the 岚港价 in cents or the stock.
    qint64 stored = 0;
    QString current;
    QString after;
};

// One goods item of the preview tree with its SKU rows.
struct BatchEditSkuItem
{
    bool checked = true;
    QString current;
    QString after;
    QList<BatchEditSkuRow> skus;
};

// The batch edit of the 岚港价 or the stock of goods and their SKUs: the
// current values, the limits, the preview and the save in one transaction,
// which lists the goods it changed under "更改未上传的商品".
// After a failed save the rows and cells are as before it.
class BatchEditSkuTree
{
public:
    using Rule = std::function<QVariant(const QVariant &)>;

    static constexpr qint64 kMaxTotalStock = 999999999;

    // kind: BATCH_EDIT_QX_PRICE or BATCH_EDIT_STOCK.
    BatchEditSkuTree(int kind, QList<WARE_LIST_STRUCT> &wares);

    int Kind() const { return m_kind; }
    QList<BatchEditSkuItem> &Items() { return m_items; }

    void Init();
    // The names of a SKU's attribute values, joined by one blank.
    QString GetSkuAttrText(const QString &attributes);

    // messages: the message boxes to show, in order.
    void Preview(const Rule &rule, QStringList &messages);
    bool Save(const Rule &rule, QStringList &messages);

private:
    BatchEditSkuItem ItemOf(const WARE_LIST_STRUCT &ware);
    static void ClearAfter(BatchEditSkuItem &item);
    void PreviewQxPrice(int index, const Rule &rule, bool &overMarket);
    bool PreviewStock(int index, const Rule &rule, bool &negative);
    bool SaveQxPrice(int index, const Rule &rule, bool &overMarket);
    bool SaveQxSkus(int index, const Rule &rule, bool &overMarket, qint64 &low, qint64 &high);
    bool SaveStock(int index, const Rule &rule, bool &negative, bool &overLimit);
    bool SaveStockSkus(int index, const Rule &rule, bool &negative, qint64 &total);
    qint64 NewSkuPrice(const BatchEditSkuRow &sku, const Rule &rule) const;
    // A 岚港价 must be above 0 and not above the market price.
    bool AcceptsQxPrice(qint64 cents, qint64 marketPrice, bool &overMarket);
    bool StockTotalWithin(const BatchEditSkuItem &item, const Rule &rule) const;
    // Rows whose stored values changed are marked as not uploaded.
    bool SaveRows(const Rule &rule, bool &flag, bool &overLimit);
    static QList<qint64> StoredSkuValues(const BatchEditSkuItem &item);

    int m_kind;
    QList<WARE_LIST_STRUCT> &m_wares;
    QList<BatchEditSkuItem> m_items;
    QMap<qint64, QString> m_mapAttValueNames;
    // A 岚港价 of 0 or less was left out by the last preview or save.
    bool m_notPositive = false;
};

} // namespace ware
} // namespace Zentrova
