/*
 * Holds the grid of sale attribute combinations behind a goods item's SKU table. Load reads the
 * category's attributes and values, applies the item's aliases, puts colour first and maps the
 * stored SKUs to value ids. Check and Uncheck then update the lists of checked values and add,
 * fill or remove rows to match, with 0 standing for a side not yet chosen. Rows carry their cells
 * as text, and AttributesText and BuildPropertyAlias turn the state back into the stored formats.
 * The ware pointer given to Load is kept for RefreshSkuId, so the item must outlive that use.
 */
#include "WarePlugin/commands/SkuSheet.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/SkuAttributeText.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

const QString &ColourWord()
{
    static const QString word = QStringLiteral("颜色");
    return word;
}

QString SheetText(const char *text)
{
    return QCoreApplication::translate("SkuSheet", text);
}

} // namespace

SkuSheet::SkuSheet()
    : m_basePrice([] { return 0.0; })
{
}

// Leaves m_ware and m_basePrice as they are; Load sets m_ware straight afterwards.
void SkuSheet::Clear()
{
    m_attributes.clear();
    m_allValues.clear();
    m_first.clear();
    m_second.clear();
    m_checkedFirst.clear();
    m_checkedSecond.clear();
    m_stored.clear();
    m_rows.clear();
    m_span = 0;
}

SkuSheet::LoadState SkuSheet::Load(qint64 cid, entity::WareDataEntity *ware)
{
    Clear();
    m_ware = ware;
    QList<QPair<qint64, QString>> attributes;
    if (!database::WareDBMgr::Instance()->GetCategoryDb()->GetSaleAttributes(cid, attributes))
        return LoadFailed;
    for (const auto &attribute : qAsConst(attributes))
        m_attributes.append(SKU_ATT_TYPE{attribute.first, attribute.second});
    if (m_attributes.isEmpty())
        return NoSaleAttributes;
    // At most two attributes have their values read. A category with more still gets these and the
    // aliases, but returns before stored SKUs are mapped.
    if (!ReadValues(0, m_first) || (m_attributes.size() > 1 && !ReadValues(1, m_second)))
        return LoadFailed;
    if (m_allValues.isEmpty())
        return NoSaleAttributes;
    if (ware)
        LoadPropertyAlias(ware->GetPropertyAlias());
    if (m_attributes.size() > 2) {
        ZLOG_INFO("ware", SheetText("商品%1的类别:%2销售属性大于2个").arg(ware ? ware->GetWareId() : 0).arg(cid));
        return TooManyAttributes;
    }
    // Must come before LoadStoredSkus, which files each value id under the side whose map holds
    // it; a later swap would leave those sides reversed.
    PutColorAttributeFirst();
    if (ware)
        LoadStoredSkus(ware->SkuList());
    return Loaded;
}

bool SkuSheet::ReadValues(int index, QMap<qint64, SKU_ATT_VALUE_TYPE> &values)
{
    QList<SKU_ATT_VALUE_TYPE> read;
    if (!database::WareDBMgr::Instance()->GetCategoryDb()->GetValidAttValues(m_attributes.at(index).aid, read, values))
        return false;
    // m_allValues pools the values of both attributes, so that FindValue can look up an id without
    // knowing its side.
    m_allValues += read;
    return true;
}

void SkuSheet::LoadPropertyAlias(const QString &text)
{
    const QMap<QPair<qint64, qint64>, QString> aliases = ParsePropertyAlias(text);
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        // An alias counts only if the value belongs to the attribute named with it: "7:70:Red" is
        // passed over when value 70 has another aid.
        if (FindValue(it.key().second).aid == it.key().first)
            StoreAlias(it.key().second, it.value());
    }
}

// Colour leads wherever the category lists it: its values fill column 1 and
// carry their colour icons, and its name heads that column.
void SkuSheet::PutColorAttributeFirst()
{
    if (!m_second.isEmpty()) {
        const qint64 aid = m_second.first().aid;
        const auto colour = std::find_if(m_attributes.cbegin(), m_attributes.cend(), [aid](const SKU_ATT_TYPE &a) {
            return a.aid == aid && a.name.contains(ColourWord());
        });
        if (colour != m_attributes.cend())
            std::swap(m_first, m_second);
    }
    // The attribute list has to turn along with the maps, since AttributesText pairs position 0
    // with a row's first value. For two entries, moving the first to the end is a swap: 尺码, 颜色
    // becomes 颜色, 尺码.
    if (TwoAttributes() && m_attributes.at(1).name.contains(ColourWord()))
        m_attributes.append(m_attributes.takeFirst());
}

void SkuSheet::LoadStoredSkus(QList<entity::WareSkuEntityPtr> skus)
{
    // The sorted order decides in which order CheckStoredValues checks the values, and so the
    // order of the rows. The list is a parameter by value, so the item's own order stays.
    std::sort(skus.begin(), skus.end(), SkuAttributesLess);
    for (const entity::WareSkuEntityPtr &sku : qAsConst(skus)) {
        if (!sku->GetAttributes().isEmpty())
            m_stored.append(MakeSkuRow(sku));
    }
}

// A text of three or more pairs matches no value.
SkuSheet::StoredSku SkuSheet::MakeSkuRow(const entity::WareSkuEntityPtr &sku) const
{
    StoredSku stored{sku};
    const QMap<qint64, qint64> pairs = SkuAttributePairs(sku->GetAttributes());
    if (pairs.isEmpty() || pairs.size() > 2)
        return stored;
    // The side comes from the map holding the id, not from the pair's place in the text, so
    // "2:30^1:20" and "1:20^2:30" give the same result.
    for (qint64 vid : pairs) {
        if (m_first.contains(vid))
            stored.first = vid;
        else if (m_second.contains(vid))
            stored.second = vid;
    }
    return stored;
}

QList<qint64> SkuSheet::CheckStoredValues(bool &full)
{
    full = false;
    m_checkedFirst.clear();
    m_checkedSecond.clear();
    QList<qint64> checked;
    // Stored SKUs (20, 30) and (20, 31) check 20, 30 and 31 once each. Check overwrites its flag
    // on each call, hence the local limit gathered into full.
    for (const StoredSku &stored : qAsConst(m_stored)) {
        for (qint64 vid : {stored.first, stored.second}) {
            if (vid == 0 || IsChecked(vid))
                continue;
            bool limit = false;
            Check(vid, limit);
            full = full || limit;
            checked << vid;
        }
    }
    return checked;
}

// Expects a value that is not checked yet, since it appends without looking. The value is recorded
// before its rows are made because AddSecondValueRows counts it in the run length. With kMaxRows
// rows already there, the value is recorded but gets no rows.
SkuSheet::Side SkuSheet::Check(qint64 vid, bool &full)
{
    full = m_rows.size() >= kMaxRows;
    if (m_first.contains(vid)) {
        m_checkedFirst.append(vid);
        if (!full)
            AddFirstValueRows(vid);
        return FirstSide;
    }
    if (m_second.contains(vid)) {
        m_checkedSecond.append(vid);
        if (!full)
            AddSecondValueRows(vid);
        return SecondSide;
    }
    full = false;
    return NoSide;
}

// The value leaves its checked list first, so the row functions see only the values that remain.
SkuSheet::Side SkuSheet::Uncheck(qint64 vid)
{
    if (m_checkedFirst.removeOne(vid)) {
        RemoveFirstValueRows(vid);
        return FirstSide;
    }
    if (m_checkedSecond.removeOne(vid)) {
        RemoveSecondValueRows(vid);
        return SecondSide;
    }
    return NoSide;
}

bool SkuSheet::IsChecked(qint64 vid) const
{
    return m_checkedFirst.contains(vid) || m_checkedSecond.contains(vid);
}

// Any side other than SecondSide, NoSide included, gives the first values.
const QMap<qint64, SKU_ATT_VALUE_TYPE> &SkuSheet::Values(Side side) const
{
    return side == SecondSide ? m_second : m_first;
}

// An unknown id gives a default-constructed value, which callers recognise by its vid or aid.
SKU_ATT_VALUE_TYPE SkuSheet::FindValue(qint64 vid) const
{
    const auto found = std::find_if(m_allValues.cbegin(), m_allValues.cend(),
                                    [vid](const SKU_ATT_VALUE_TYPE &value) { return value.vid == vid; });
    return found == m_allValues.cend() ? SKU_ATT_VALUE_TYPE() : *found;
}

// Gives the checked first values in checking order, whatever attribute leads.
QList<SKU_ATT_VALUE_TYPE> SkuSheet::CheckedColors() const
{
    QList<SKU_ATT_VALUE_TYPE> colours;
    for (qint64 vid : m_checkedFirst)
        colours << m_first.value(vid);
    return colours;
}

// A stored SKU of the same combination lends its values; a new one starts
// with no stock and the goods' price.
SkuSheet::Row SkuSheet::MakeRow(qint64 first, qint64 second) const
{
    // Cells come from the stored SKU or the defaults, never from the row being replaced, so text
    // typed into that row is lost.
    Row row;
    row.first = first;
    row.second = second;
    const StoredSku *stored = FindStored(first, second);
    if (!stored) {
        row.stock = QStringLiteral("0");
        row.price = QString::number(m_basePrice(), 'f', 2);
        return row;
    }
    row.stock = QString::number(stored->sku->GetStockNum());
    // Dividing by 100.0 keeps the cents: 1234 becomes "12.34", where integer division would give
    // "12.00".
    row.price = QString::number(stored->sku->GetQxPrice() / 100.0, 'f', 2);
    row.skuId = stored->sku->GetSkuId() ? QString::number(stored->sku->GetSkuId()) : QString();
    row.outerId = stored->sku->GetOuterId();
    return row;
}

const SkuSheet::StoredSku *SkuSheet::FindStored(qint64 first, qint64 second) const
{
    for (const StoredSku &stored : m_stored) {
        // With one attribute the second id is ignored. With two, both must match, so row (20, 0)
        // does not find a SKU stored as (20, 30).
        if (stored.first == first && (!TwoAttributes() || stored.second == second))
            return &stored;
    }
    return nullptr;
}

// A row made while no first value was checked takes this one; otherwise the
// value gets a run of its own at the end, its second values in the reverse
// of their checking order.
void SkuSheet::AddFirstValueRows(qint64 vid)
{
    m_span = 0;
    bool reused = false;
    for (Row &row : m_rows) {
        if (row.first == vid)
            return;
        if (row.first == 0) {
            row = MakeRow(vid, m_second.contains(row.second) ? row.second : 0);
            reused = true;
        }
    }
    const int end = m_rows.size();
    if (!reused && TwoAttributes() && !m_checkedSecond.isEmpty()) {
        // Each insert at the fixed index pushes the previous one down: with 30 and then 31
        // checked, value 21 adds (21, 31) and then (21, 30).
        for (qint64 second : qAsConst(m_checkedSecond))
            m_rows.insert(end, MakeRow(vid, second));
    } else if (!reused) {
        m_rows.append(MakeRow(vid, 0));
    }
    if (!m_checkedSecond.isEmpty())
        m_span = m_checkedSecond.size();
}

// Without a first value the new row leads, so that the rows read as a run
// of a first value made afresh and keep that order once one is checked.
void SkuSheet::AddSecondValueRows(qint64 vid)
{
    if (!TwoAttributes())
        return;
    m_span = 0;
    bool filled = false;
    for (Row &row : m_rows) {
        // Rows waiting for a second value are filled in place: (20, 0) and (21, 0) become (20, 30)
        // and (21, 30), and no row is added.
        if (row.second == 0) {
            row = MakeRow(m_first.contains(row.first) ? row.first : 0, vid);
            filled = true;
        }
    }
    if (filled)
        return;
    const int m = m_checkedSecond.size();
    if (m_checkedFirst.isEmpty())
        m_rows.insert(0, MakeRow(0, vid));
    // Puts the new row at the end of each first value's run; m already counts vid. Adding 31 to
    // (20, 30), (21, 30) gives m = 2 and indexes 1 and 3, so the rows read (20, 30), (20, 31),
    // (21, 30), (21, 31). qMin keeps the index within the list.
    for (int k = 0; k < m_checkedFirst.size(); ++k)
        m_rows.insert(qMin((m - 1) + k * m, m_rows.size()), MakeRow(m_checkedFirst.at(k), vid));
    if (!m_checkedFirst.isEmpty())
        m_span = m;
}

// The last first value's rows stay as rows of their second values alone.
void SkuSheet::RemoveFirstValueRows(qint64 vid)
{
    m_span = 0;
    const int m = m_checkedSecond.size();
    // As many rows as checked second values means a single run is left. Unchecking 20 turns (20,
    // 30), (20, 31) into (0, 30), (0, 31); with 21 also checked there are four rows, and only
    // those of 20 go.
    if (m_rows.size() != m || !TwoAttributes()) {
        RemoveRowsWith(&Row::first, vid);
        if (m > 0)
            m_span = m;
        return;
    }
    for (Row &row : m_rows)
        row = MakeRow(0, row.second);
}

void SkuSheet::RemoveSecondValueRows(qint64 vid)
{
    m_span = 0;
    const int m = m_checkedSecond.size();
    // One row per checked first value means this was the last second value: (20, 30), (21, 30)
    // become (20, 0), (21, 0). Without a checked first value, row (0, 30) is removed instead.
    if (m_rows.size() != m_checkedFirst.size() || !TwoAttributes()) {
        RemoveRowsWith(&Row::second, vid);
        if (m > 0)
            m_span = m;
        return;
    }
    for (Row &row : m_rows)
        row = MakeRow(row.first, 0);
}

void SkuSheet::RemoveRowsWith(qint64 Row::*side, qint64 vid)
{
    // The member pointer picks which side is compared; the remaining rows keep their order.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [side, vid](const Row &row) { return row.*side == vid; }),
                 m_rows.end());
}

// Within one attribute no two values may show the same text.
SkuSheet::AliasOutcome SkuSheet::SetAlias(qint64 vid, const QString &text)
{
    const SKU_ATT_VALUE_TYPE value = FindValue(vid);
    if (value.vid == 0)
        return AliasIgnored;
    // An empty text returns before StoreAlias, so a stored alias is not changed here.
    if (text.isEmpty())
        return NameBack;
    if (std::none_of(m_attributes.cbegin(), m_attributes.cend(),
                     [&value](const SKU_ATT_TYPE &a) { return a.aid == value.aid; }))
        return AliasIgnored;
    const bool refused = IsDuplicateAlias(vid, text);
    // A refused text also clears the earlier alias, so SkuValueText falls back to the value's
    // name.
    StoreAlias(vid, refused ? QString() : text);
    return refused ? AliasRefused : AliasAccepted;
}

bool SkuSheet::IsDuplicateAlias(qint64 vid, const QString &text) const
{
    const qint64 aid = FindValue(vid).aid;
    const int position =
        std::find_if(m_attributes.cbegin(), m_attributes.cend(), [aid](const SKU_ATT_TYPE &a) { return a.aid == aid; })
        - m_attributes.cbegin();
    // Only the first two attributes have value maps to compare with; position 0 goes with m_first
    // and 1 with m_second.
    if (position > 1)
        return false;
    const QMap<qint64, SKU_ATT_VALUE_TYPE> &values = position == 0 ? m_first : m_second;
    return std::any_of(values.cbegin(), values.cend(), [vid, &text](const SKU_ATT_VALUE_TYPE &other) {
        // Another value's name counts even when an alias hides it, while the value's own name is
        // allowed as its alias.
        return other.vid != vid && (other.name == text || other.alias == text);
    });
}

void SkuSheet::StoreAlias(qint64 vid, const QString &alias)
{
    for (SKU_ATT_VALUE_TYPE &value : m_allValues) {
        if (value.vid == vid)
            value.alias = alias;
    }
    for (QMap<qint64, SKU_ATT_VALUE_TYPE> *values : {&m_first, &m_second}) {
        // Values are held both in m_allValues and in the side maps, so both copies are updated.
        // The contains test matters because operator[] would insert an empty value for an id of
        // the other side.
        if (values->contains(vid))
            (*values)[vid].alias = alias;
    }
}

QString SkuSheet::AttributesText(const Row &row) const
{
    QStringList pairs;
    const qint64 vids[] = {row.first, row.second};
    for (int j = 0; j < qMin(2, m_attributes.size()); ++j) {
        // Unset sides are left out: for attributes 1 and 2, row (20, 30) gives "1:20^2:30" and
        // (20, 0) gives "1:20". RefreshSkuId and SkuSave compare these texts exactly, so format
        // and order must not change.
        if (vids[j] != 0)
            pairs << QStringLiteral("%1:%2").arg(m_attributes.at(j).aid).arg(vids[j]);
    }
    return pairs.join(QLatin1Char('^'));
}

QString SkuSheet::BuildPropertyAlias() const
{
    QStringList parts;
    for (const QMap<qint64, SKU_ATT_VALUE_TYPE> *values : {&m_first, &m_second}) {
        for (const SKU_ATT_VALUE_TYPE &value : *values) {
            // A checked value without an alias is written with its name. Parts follow the maps,
            // first side before second and by rising vid.
            if (IsChecked(value.vid))
                parts << QStringLiteral("%1:%2:%3").arg(value.aid).arg(value.vid).arg(SkuValueText(value));
        }
    }
    return parts.join(QLatin1Char('^'));
}

void SkuSheet::SetText(int row, TextColumn column, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Row &target = m_rows[row];
    // Indexed by TextColumn, so the order must follow that enum and match the array in Text.
    QString *cells[] = {&target.skuId, &target.stock, &target.price, &target.outerId};
    *cells[column] = text;
}

QString SkuSheet::Text(const Row &row, TextColumn column)
{
    const QString cells[] = {row.skuId, row.stock, row.price, row.outerId};
    return cells[column];
}

// The combination of a stored platform SKU shows its id again.
void SkuSheet::RefreshSkuId(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_ware)
        return;
    const QString attributes = AttributesText(m_rows.at(row));
    QString id;
    // Searches the item's current SKU list, not m_stored. Without a match the id cell is emptied.
    for (const entity::WareSkuEntityPtr &sku : qAsConst(m_ware->SkuList())) {
        if (sku->GetAttributes() == attributes && sku->GetSkuId() != 0) {
            id = QString::number(sku->GetSkuId());
            break;
        }
    }
    m_rows[row].skuId = id;
}

void SkuSheet::ApplyToAll(TextColumn column, const QString &text, bool emptyOnly)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (!emptyOnly || Text(m_rows.at(row), column).isEmpty())
            SetText(row, column, text);
    }
}

void SkuSheet::ApplyToSameValue(int row, TextColumn column, bool second)
{
    if (row < 0 || row >= m_rows.size() || (second && !TwoAttributes()))
        return;
    // A copy of the row keeps the compared ids fixed while cells are overwritten. For rows (20,
    // 30), (20, 31), (21, 30), row 0 spreads its text to the first two by first value, or to the
    // first and third by second value.
    const Row source = m_rows.at(row);
    const QString text = Text(source, column);
    if (text.isEmpty())
        return;
    const qint64 Row::*side = second ? &Row::second : &Row::first;
    for (int other = 0; other < m_rows.size(); ++other) {
        if (m_rows.at(other).*side == source.*side)
            SetText(other, column, text);
    }
}

qint64 SkuSheet::StockTotal() const
{
    qint64 total = 0;
    // Empty or non-numeric stock counts as 0, so "5", "" and "3" add up to 8.
    for (const Row &row : m_rows)
        total += row.stock.toLongLong();
    return total;
}

} // namespace ware
} // namespace Zentrova
