/*
 * Turns a template item and the order, orders or sender behind it into the text to print. The
 * item's type, or a label's caption, selects the source. Receiver and commodity types that are not
 * known are reported with false, whereas sender and other items fall back to the item's own text.
 * Merged groups go through EachOrder, SumOfCents and TextsOf, which apply one rule to each order
 * and combine the results. Nothing is kept between calls.
 */
#include "TradePlugin/printing/WaybillValues.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/MoneyCents.h"
#include "TradePlugin/core/PhoneMasks.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace Zentrova {
namespace trade {

using utils::entity::OrderItemEntity;

namespace {

const char kCrLf[] = "\r\n";

// The fields held in cents. OtherValue and MergedOtherValue both ask here, so that single and
// merged prints convert the same amounts; a money field left out would print as bare cents.
bool IsMoney(const QString &field)
{
    return field == QLatin1String("order_total_price") || field == QLatin1String("should_pay");
}

} // namespace

QString WaybillValues::SenderValue(const TEMPLATE_ITEM_INFO &item, const SENDER_INFO &sender, const QDateTime &now)
{
    const QString &type = item.type;
    if (type == QLatin1String("senderName") || type == QLatin1String("senderSign"))
        return sender.Name;
    // The region parts share the first line and the street gets its own. join keeps empty parts,
    // so a sender without a town still has that blank.
    if (type == QLatin1String("senderAddr"))
        return QStringList{sender.Province, sender.City, sender.CityArea, sender.Town}.join(QLatin1Char(' '))
               + QLatin1String(kCrLf) + sender.Address;
    if (type == QLatin1String("senderUnit"))
        return sender.CompanyName;
    if (type == QLatin1String("senderMobile"))
        return sender.TelPhone;
    if (type == QLatin1String("senderPostcode"))
        return sender.CodeZip;
    // The parts stand two blanks apart. With no AM/PM marker in the pattern the hour counts to 23:
    // 2 pm prints as 14.
    if (type == QLatin1String("sendDate"))
        return now.toString(QStringLiteral("yyyy  MM  dd  hh"));
    return item.text;
}

QString WaybillValues::LabelValue(const QString &caption, const Order &order, const SENDER_INFO &sender,
                                  const Label &label)
{
    const QString mobile = order.GetMobile().trimmed();
    // The table holds functions rather than texts, so only the value of the caption asked for is
    // worked out. They capture the arguments and mobile by reference, which holds because the
    // chosen one is called before this method returns; do not store them.
    const QHash<QString, std::function<QString()>> values{
        {QStringLiteral("收件人姓名"), [&] { return order.GetFullname(); }},
        {QStringLiteral("收件人地址"), [&] { return order.GetFullAddress(); }},
        {QStringLiteral("收件人手机号码"), [&] { return label.mask ? PhoneMasks::Mobile(mobile) : mobile; }},
        {QStringLiteral("发件人姓名"), [&] { return sender.Name; }},
        {QStringLiteral("发件人地址"),
         [&] {
             return QStringList{sender.Province, sender.City, sender.CityArea, sender.Town, sender.Address}.join(
                 QLatin1Char(' '));
         }},
        {QStringLiteral("发件人手机号码"), [&] { return sender.TelPhone; }},
        {QStringLiteral("运单号"), [&] { return label.waybill; }},
        {QStringLiteral("代收金额"), [&] { return CashOnDelivery(order); }},
        {QStringLiteral("打印日期"), [&] { return label.date.toString(QStringLiteral("yyyy-MM-dd")); }},
        {QStringLiteral("订单号"), [&] { return QString::number(label.orderId); }},
        {QStringLiteral("备注"), [&] { return order.GetOrderRemark(); }},
        {QStringLiteral("商家备注"), [&] { return order.GetSellerRemark(); }},
        {QStringLiteral("包裹序列"), [&] { return QStringLiteral("%1/%2").arg(label.index).arg(label.count); }},
        {QStringLiteral("商家SKUID"), [&] { return OuterSkuLines(order); }},
    };
    const auto value = values.constFind(caption);
    return value == values.constEnd() ? caption : value.value()();
}

// Package 2 of 3 with waybill A1 gives "A1-2-3-"; the closing dash belongs to the text.
QString WaybillValues::TopBarcodeText(const Label &label)
{
    return QStringLiteral("%1-%2-%3-").arg(label.waybill).arg(label.index).arg(label.count);
}

QString WaybillValues::CashOnDelivery(const Order &order)
{
    // Pay type 1 is the only one with an amount to collect. Others print zero even if the order
    // has a should-pay amount.
    if (order.GetPayType() != 1)
        return QStringLiteral("￥0元");
    return QStringLiteral("￥%1元").arg(Yuan(order.GetShouldPay()));
}

QString WaybillValues::PhoneText(const Order &order, bool mask)
{
    // Both numbers are trimmed and compared before masking, because masked texts could look alike
    // for different numbers.
    const QString mobile = order.GetMobile().trimmed();
    QString value = mask ? PhoneMasks::Mobile(mobile) : mobile;
    const QString telephone = order.GetTelephone().trimmed();
    // Most orders have no telephone: that is no second number.
    if (!telephone.isEmpty() && telephone != mobile)
        value += QLatin1Char(',') + (mask ? PhoneMasks::Telephone(telephone) : telephone);
    return value;
}

QString WaybillValues::SkuSpecText(const OrderItemEntity &item)
{
    if (item.GetAttributes().isEmpty())
        return QString();
    // A '^' in the attributes means two closing words of the name, otherwise one. With it, "Shirt
    // red XL" has three parts, so mid(1) leaves "(red XL)".
    const int words = item.GetAttributes().contains(QLatin1Char('^')) ? 2 : 1;
    const QStringList parts = item.GetSkuName().split(QLatin1Char(' '));
    // A name with no word besides the specification gives nothing: "red XL" with two words to take
    // has only two parts.
    if (parts.size() <= words)
        return QString();
    return QStringLiteral("(%1)").arg(parts.mid(parts.size() - words).join(QLatin1Char(' ')));
}

QString WaybillValues::CommodityLines(const Order &order)
{
    QString lines;
    for (const auto &item : order.GetItemList())
        lines += item->GetProductNo() + SkuSpecText(*item) + QLatin1Char(':') + QString::number(item->GetItemTotal())
                 + QLatin1String(kCrLf);
    return lines;
}

QString WaybillValues::OuterSkuLines(const Order &order)
{
    QString lines;
    for (const auto &item : order.GetItemList())
        lines += QStringLiteral("%1:%2").arg(item->GetOuterSkuId()).arg(item->GetItemTotal()) + QLatin1String(kCrLf);
    return lines;
}

// Joins without a separator, which works because the functions passed in, CommodityLines and
// OuterSkuLines, end each line with CR LF, the last one included.
QString WaybillValues::EachOrder(const Orders &orders, QString (*text)(const Order &))
{
    QString texts;
    for (const Order *order : orders)
        texts += text(*order);
    return texts;
}

QString WaybillValues::Yuan(qint64 cents)
{
    return YuanText(cents);
}

// value is written only when the result is true; for an unknown type it keeps what the caller had
// in it.
bool WaybillValues::ReceiverValue(const QString &type, const Order &order, bool mask, QString &value)
{
    if (type == QLatin1String("receiveName"))
        value = order.GetFullname();
    else if (type == QLatin1String("receiveAddr"))
        value = order.GetFullAddress();
    else if (type == QLatin1String("receiveMobile"))
        value = PhoneText(order, mask);
    else if (type == QLatin1String("receiveCity"))
        value = order.GetProvince() + order.GetCity() + order.GetCounty();
    else if (type == QLatin1String("receivePostcode"))
        value = order.GetPostcode();
    else if (type == QLatin1String("remark"))
        value = order.GetOrderRemark();
    else
        return false;
    return true;
}

// Covers the whole group: orders with 2 and 3 items print "5" for num. An empty group still
// returns true, with "0" for num and empty text for the other two types.
bool WaybillValues::CommodityValue(const QString &type, const Orders &orders, QString &value)
{
    if (type == QLatin1String("num")) {
        qint64 count = 0;
        for (const Order *order : orders)
            count += order->GetItemsCount();
        value = QString::number(count);
    } else if (type == QLatin1String("orderId")) {
        QStringList ids;
        for (const Order *order : orders)
            ids << QString::number(order->GetOrderId());
        value = ids.join(QLatin1Char(','));
    } else if (type == QLatin1String("commodityNo")) {
        value = EachOrder(orders, CommodityLines);
    } else {
        return false;
    }
    return true;
}

// Works on a copy, as remove changes the string in place: "otherMsg_should_pay" becomes
// "should_pay", the name looked up on the order.
QString WaybillValues::FieldOf(const QString &type)
{
    return QString(type).remove(QStringLiteral("otherMsg_"));
}

QString WaybillValues::OtherValue(const TEMPLATE_ITEM_INFO &item, const Order &order)
{
    if (item.type == QLatin1String(kCustomTextType))
        return item.text;
    // outer_sku_id is answered before the property lookup because it is gathered from the order's
    // items.
    const QString field = FieldOf(item.type);
    if (field == QLatin1String("outer_sku_id"))
        return OuterSkuLines(order);
    const QVariant property = order.property(field.toLatin1().constData());
    // Invalid means that the order has no property of that name. One that exists but is empty
    // prints as empty, not as the item's text.
    if (!property.isValid())
        return item.text;
    return IsMoney(field) ? Yuan(property.toLongLong()) : property.toString();
}

QString WaybillValues::MergedOtherValue(const TEMPLATE_ITEM_INFO &item, const Orders &orders)
{
    // The test for an empty group also guards the first() call below.
    if (item.type == QLatin1String(kCustomTextType) || orders.isEmpty())
        return item.text;
    const QString field = FieldOf(item.type);
    // Kept in a local because the calls below receive a bare pointer into it.
    const QByteArray name = field.toLatin1();
    if (IsMoney(field))
        return SumOfCents(orders, name.constData());
    // These are not combined: the first order's value stands for the group, so the order of the
    // list matters.
    if (field == QLatin1String("invoice_info") || field == QLatin1String("cod_time_name"))
        return orders.first()->property(name.constData()).toString();
    if (field == QLatin1String("order_remark") || field == QLatin1String("seller_remark"))
        return TextsOf(orders, name.constData());
    if (field == QLatin1String("outer_sku_id"))
        return EachOrder(orders, OuterSkuLines);
    // A field not listed above has no rule for merging, so the item's text prints even where
    // OtherValue would find a property.
    return item.text;
}

// Adds whole cents and converts once at the end: 1050 and 250 make 1300 before Yuan sees them. A
// value that is no number adds 0.
QString WaybillValues::SumOfCents(const Orders &orders, const char *property)
{
    qint64 cents = 0;
    for (const Order *order : orders)
        cents += order->property(property).toLongLong();
    return Yuan(cents);
}

// An order with an empty text still adds its line end, so the group prints one line break per
// order.
QString WaybillValues::TextsOf(const Orders &orders, const char *property)
{
    QString texts;
    for (const Order *order : orders)
        texts += order->property(property).toString() + QLatin1String(kCrLf);
    return texts;
}

} // namespace trade
} // namespace Zentrova
