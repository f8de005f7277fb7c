#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_TYPE.h"
#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// The goods editor's SKU sheet without widgets: the sale attributes of the
// item's category (colour first), the values the merchant checked in the
// order checked, their aliases, and one row per combination of a checked
// first and a checked second value, grouped in runs by first value. The SKU
// page shows the rows and hands the merchant's edits back.
class SkuSheet
{
public:
    enum LoadState { LoadFailed, NoSaleAttributes, TooManyAttributes, Loaded };
    enum Side { NoSide, FirstSide, SecondSide };
    enum AliasOutcome { AliasIgnored, NameBack, AliasRefused, AliasAccepted };
    // Cells of a row by column: SKUID, the attribute values, then these.
    enum TextColumn { SkuIdText, StockText, PriceText, OuterIdText };

    struct Row
    {
        qint64 first = 0;
        qint64 second = 0;
        QString skuId;
        QString stock;
        QString price;
        QString outerId;
    };

    static constexpr int kMaxRows = 100;

    SkuSheet();

    // The 岚港价 in 元 that new rows start with.
    void SetBasePrice(const std::function<double()> &price) { m_basePrice = price; }
    // Reads the category's sale attributes and the values of the first two;
    // forgets everything before. The aliases of ware are taken over.
    LoadState Load(qint64 cid, entity::WareDataEntity *ware);
    // Checks the values of ware's stored SKUs, so every combination of them
    // gets its row; the vids checked, in order. full: a check met the limit.
    QList<qint64> CheckStoredValues(bool &full);

    // The side of the value; full when the sheet already had kMaxRows rows
    // and no row was added (the value counts as checked all the same).
    Side Check(qint64 vid, bool &full);
    Side Uncheck(qint64 vid);
    AliasOutcome SetAlias(qint64 vid, const QString &text);

    // Writes text into a row's cell; a changed value column or SKUID keeps
    // the row's platform SKU id as stored for its combination.
    void SetText(int row, TextColumn column, const QString &text);
    static QString Text(const Row &row, TextColumn column);
    void RefreshSkuId(int row);
    // Writes text into column of all rows, or of those where it is empty.
    void ApplyToAll(TextColumn column, const QString &text, bool emptyOnly);
    // Copies a row's cell to the rows of the same first (or second) value.
    void ApplyToSameValue(int row, TextColumn column, bool second);
    qint64 StockTotal() const;

    const QList<SKU_ATT_TYPE> &Attributes() const { return m_attributes; }
    int AttributeCount() const { return m_attributes.size(); }
    // The first or second attribute's values by vid.
    const QMap<qint64, SKU_ATT_VALUE_TYPE> &Values(Side side) const;
    SKU_ATT_VALUE_TYPE FindValue(qint64 vid) const;
    QList<SKU_ATT_VALUE_TYPE> CheckedColors() const;
    bool IsChecked(qint64 vid) const;
    const QVector<Row> &Rows() const { return m_rows; }
    // Rows per run of column 1; 0 without runs.
    int SpanRun() const { return m_span; }
    // The row's "aid:vid" pairs joined by "^", attributes in sheet order.
    QString AttributesText(const Row &row) const;
    // aid:vid:alias of every checked value joined by "^".
    QString BuildPropertyAlias() const;

private:
    struct StoredSku
    {
        entity::WareSkuEntityPtr sku;
        qint64 first = 0;
        qint64 second = 0;
    };

    void Clear();
    bool ReadValues(int index, QMap<qint64, SKU_ATT_VALUE_TYPE> &values);
    void LoadPropertyAlias(const QString &text);
    void PutColorAttributeFirst();
    void LoadStoredSkus(QList<entity::WareSkuEntityPtr> skus);
    StoredSku MakeSkuRow(const entity::WareSkuEntityPtr &sku) const;
    bool TwoAttributes() const { return m_attributes.size() == 2; }
    Row MakeRow(qint64 first, qint64 second) const;
    const StoredSku *FindStored(qint64 first, qint64 second) const;
    void AddFirstValueRows(qint64 vid);
    void AddSecondValueRows(qint64 vid);
    void RemoveFirstValueRows(qint64 vid);
    void RemoveSecondValueRows(qint64 vid);
    void RemoveRowsWith(qint64 Row::*side, qint64 vid);
    bool IsDuplicateAlias(qint64 vid, const QString &text) const;
    void StoreAlias(qint64 vid, const QString &alias);

    std::function<double()> m_basePrice;
    entity::WareDataEntity *m_ware = nullptr;
    QList<SKU_ATT_TYPE> m_attributes;
    QList<SKU_ATT_VALUE_TYPE> m_allValues;
    QMap<qint64, SKU_ATT_VALUE_TYPE> m_first;
    QMap<qint64, SKU_ATT_VALUE_TYPE> m_second;
    QVector<qint64> m_checkedFirst;
    QVector<qint64> m_checkedSecond;
    QVector<StoredSku> m_stored;
    QVector<Row> m_rows;
    int m_span = 0;
};

} // namespace ware
} // namespace Zentrova
