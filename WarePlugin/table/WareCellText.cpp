/*
 * Turns the fields of a goods row into what its cells show. Value sends the number columns to
 * NumberValue and the others to TextValue, and Text gives the same content as a plain string.
 * Status words come from one table, which FixedTexts also lists, so a word offered for filtering
 * matches the word in the cell.
 */
#include "WarePlugin/table/WareCellText.h"

#include "WarePlugin/table/TableInfo.h"

namespace Zentrova {
namespace ware {

namespace {

// An empty text becomes an invalid value, the mark of an empty cell. Its toString is empty again,
// so Text agrees with Value.
QVariant NonEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

WareCellText::WareCellText()
{
    // Codes are looked up whole, not split into bits, although many are sums: 520 is 512 + 8 and
    // joins the words of 8 with 待审核. A new combination therefore needs its own entry.
    m_statusTexts = {
        {-1, tr("未知状态")},
        {1, tr("从未上架")},
        {2, tr("自主下架")},
        {4, tr("系统下架")},
        {8, tr("在售")},
        {513, tr("从未上架 待审核")},
        {514, tr("自主下架 待审核")},
        {516, tr("系统下架 待审核")},
        {520, tr("在售 待审核")},
        {1026, tr("自主下架 审核不通过")},
        {1028, tr("系统下架 审核不通过")},
        {2013, tr("模板")},
        {2014, tr("本地仓库")},
        {2015, tr("删除")},
    };
}

QVariant WareCellText::Value(const WARE_LIST_STRUCT &ware, int column) const
{
    switch (column) {
    case kColumnWareId:
    case kColumnCid:
    case kColumnStock:
        return NumberValue(ware, column);
    default:
        return TextValue(ware, column);
    }
}

// The four plain string fields are returned directly, without a detour through QVariant; the
// result is the same as by way of Value.
QString WareCellText::Text(const WARE_LIST_STRUCT &ware, int column) const
{
    switch (column) {
    case kColumnTemplateName: return ware.template_name;
    case kColumnTitle: return ware.title;
    case kColumnItemNum: return ware.item_num;
    case kColumnErrorMsg: return ware.error_msg;
    default: return Value(ware, column).toString();
    }
}

QStringList WareCellText::FixedTexts(int column) const
{
    if (column == kColumnStatus)
        return m_statusTexts.values();
    // State -1 shares its word with 1, so three calls cover all the words.
    if (column == kColumnUploadStatus)
        return {UploadText(0), UploadText(1), UploadText(2)};
    return QStringList();
}

QString WareCellText::Price(qint64 cents)
{
    // 1999 gives "19.99", 5 gives "0.05" and 0 gives "0.00", so a zero price still shows.
    return cents < 0 ? QString() : QString::number(cents / 100.0, 'f', 2);
}

QVariant WareCellText::NumberValue(const WARE_LIST_STRUCT &ware, int column) const
{
    // The category number is shown whatever its value, 0 included.
    if (column == kColumnCid)
        return QVariant(ware.cid);
    const qint64 number = column == kColumnWareId ? ware.ware_id : ware.stock_num;
    // A ware id of 0 means an empty cell, while a stock of 0 is a real quantity and is shown.
    const bool shown = column == kColumnWareId ? number > 0 : number >= 0;
    return shown ? QVariant(number) : QVariant();
}

QVariant WareCellText::TextValue(const WARE_LIST_STRUCT &ware, int column) const
{
    switch (column) {
    case kColumnTemplateName:
        return NonEmpty(ware.template_name);
    case kColumnTitle:
        return NonEmpty(ware.title);
    case kColumnModified:
        return NonEmpty(ware.modified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case kColumnStatus:
        return NonEmpty(StatusText(ware.ware_status));
    case kColumnItemNum:
        return NonEmpty(ware.item_num);
    case kColumnCostPrice:
        return NonEmpty(Price(ware.cost_price));
    case kColumnMarketPrice:
        return NonEmpty(Price(ware.market_price));
    case kColumnQxPrice:
        return NonEmpty(QxPriceText(ware));
    case kColumnUploadStatus:
        return NonEmpty(UploadText(ware.upload_status));
    case kColumnErrorMsg:
        return NonEmpty(ware.error_msg);
    default:
        return QVariant();
    }
}

// A range when the SKUs differ in price, whatever the item's own price says.
QString WareCellText::QxPriceText(const WARE_LIST_STRUCT &ware) const
{
    // A negative price of the item empties the cell even when the SKU bounds are set.
    if (ware.qx_price < 0)
        return QString();
    // Equal bounds show qx_price, not the bound itself. Bounds of 1000 and 1550 give
    // "10.00~15.50".
    if (ware.min_qxprice == ware.max_qxprice)
        return Price(ware.qx_price);
    return QStringLiteral("%1~%2").arg(Price(ware.min_qxprice), Price(ware.max_qxprice));
}

QString WareCellText::StatusText(int code) const
{
    const QString text = m_statusTexts.value(code);
    // A code without an entry, such as 1032, falls back to the text of -1, so the status cell does
    // not stay blank.
    return text.trimmed().isEmpty() ? m_statusTexts.value(-1) : text;
}

QString WareCellText::UploadText(int status) const
{
    switch (status) {
    case 0:
        return tr("修改后未上传");
    case 1:
    case -1:
        return tr("已上传");
    case 2:
        return tr("上传失败");
    default:
        return QString();
    }
}

} // namespace ware
} // namespace Zentrova
