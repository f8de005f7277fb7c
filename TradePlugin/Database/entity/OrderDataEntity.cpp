/*
 * Holds one order with its goods lines and coupons, and translates the platform's JSON values into
 * the types the record keeps. FromVariantMap walks the properties: special keys pass through
 * ConvertValue, and the nested objects are unpacked by SetItemInfoList, SetCouponDetailList and
 * SetConsigneeInfo. Plain values live together in m_f, the lines and coupons in two separate
 * lists. The order number must be set before the lists are read, because each line is stamped with
 * it as it is built. Clear readies the record for another order but keeps its insurance settings.
 */
#include "TradePlugin/Database/entity/OrderDataEntity.h"

#include "TradePlugin/Database/entity/FromVariantMap.h"
#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/core/MoneyCents.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace Zentrova {
namespace utils {
namespace entity {

namespace {

// Names the amounts that arrive in yuan and are kept in cents. A new amount needs its name here
// and among the special keys, or it would be stored unconverted.
bool IsOrderAmountKey(const QString &name)
{
    return name == QLatin1String("order_total_price") || name == QLatin1String("should_pay")
           || name == QLatin1String("order_seller_price") || name == QLatin1String("freight_price");
}

// "4-在线支付" is 4; a text without "-" is no code (-1), "-" alone is 0.
qint16 PayTypeFromText(const QString &text)
{
    // toShort gives 0 when the first part is no number or does not fit 16 bits, so 0 can also mean
    // an unreadable code, while -1 means there was no dash.
    const QStringList parts = text.split(QLatin1Char('-'));
    return parts.size() < 2 ? qint16(-1) : parts.first().toShort(nullptr, 10);
}

// "3-北京" is 北京; a name without "-" stays whole.
QString CentreName(const QString &text)
{
    // Blanks around the name are trimmed only when a dash was found: "3- 北京" gives 北京, while a
    // text without a dash keeps its blanks.
    const QStringList parts = text.split(QLatin1Char('-'));
    return parts.size() < 2 ? text : parts.at(1).trimmed();
}

// An empty id is no company (-1); other text is read as a number, 0 when it is none.
QVariant IdOrNone(const QVariant &value)
{
    // A null value also turns into empty text, so it counts as no company.
    const QString text = value.toString();
    return text.isEmpty() ? -1 : text.toInt();
}

// Lines built from the platform's objects, each carrying the order's number.
template <typename T>
QList<QSharedPointer<T>> LinesFrom(const QVariant &value, qint64 orderId)
{
    // Starts from an empty list, and a value that is no list gives no rounds of the loop. The
    // caller then assigns the empty result over its former lines.
    QList<QSharedPointer<T>> lines;
    for (const QVariant &object : value.toList()) {
        // Created without a parent, so the shared pointer alone decides when the line is deleted.
        QSharedPointer<T> line(new T);
        FromVariantMap(object, line.data());
        // Set after the properties are filled, so the order's own number wins over an order_id
        // that the object may carry.
        line->SetOrderId(orderId);
        lines << line;
    }
    return lines;
}

} // namespace

OrderDataEntity::OrderDataEntity(QObject *parent)
    : IEntity(parent)
{
    // Each name here has its branch in ConvertValue, and the two must change together: a name
    // without a branch would come back unconverted, and a branch without a name would not be
    // reached while a map is read.
    SpecialKeys() << QStringLiteral("order_total_price") << QStringLiteral("should_pay")
                  << QStringLiteral("freight_price") << QStringLiteral("pay_type") << QStringLiteral("order_state")
                  << QStringLiteral("cky2_name") << QStringLiteral("bf_deli_good_glag")
                  << QStringLiteral("order_seller_price") << QStringLiteral("logistics_id")
                  << QStringLiteral("waybill") << QStringLiteral("order_type");
}

OrderDataEntity::~OrderDataEntity() = default;

void OrderDataEntity::FromVariantMap(const QVariant &map)
{
    // The entity:: qualifier is needed: inside the class the member of the same name hides the
    // free template, and an unqualified call would not find it.
    entity::FromVariantMap(map, this);
}

// Makes the record reusable for the next order. The insured flag and amount are set aside, the
// whole struct is replaced, and the two are put back. Reading an order_total_price afterwards
// still overwrites the amount, but not the flag.
void OrderDataEntity::Clear()
{
    const bool guaranteeValue = m_f.guaranteeValue;
    const float guaranteeValueAmount = m_f.guaranteeValueAmount;
    // Must precede the assignments below it, since it overwrites every field of m_f, including
    // whatever they set.
    m_f = Fields();
    m_f.orderState = -1;
    m_f.itemsCount = 0;
    m_f.packageNum = 0;
    // Both dates become 1970-01-01 00:00 UTC, which is a valid QDateTime, so a check with isValid
    // does not reveal a cleared record.
    m_f.orderStartTime = QDateTime::fromSecsSinceEpoch(0);
    m_f.outBoundDate = m_f.orderStartTime;
    m_f.guaranteeValue = guaranteeValue;
    m_f.guaranteeValueAmount = guaranteeValueAmount;
    // The lists are not part of m_f and need their own reset. A line that someone else still holds
    // through its shared pointer lives on.
    m_items.clear();
    m_coupons.clear();
}

// The returned list is a copy, but its pointers lead to the same lines, so changing a line through
// it changes this order's line.
QList<OrderItemEntityPtr> OrderDataEntity::GetItemList() const { return m_items; }
// Refers to the member itself: valid only while the record lives, and altered by SetItemList,
// SetItemInfoList and Clear. Take GetItemList to keep the lines across such a call.
const QList<OrderItemEntityPtr> &OrderDataEntity::ItemsInPlace() const { return m_items; }
void OrderDataEntity::SetItemList(const QList<OrderItemEntityPtr> &items) { m_items = items; }
QList<CouponDetailEntityPtr> OrderDataEntity::GetCouponList() const { return m_coupons; }
void OrderDataEntity::SetCouponList(const QList<CouponDetailEntityPtr> &coupons) { m_coupons = coupons; }

qint64 OrderDataEntity::GetOrderId() const { return m_f.orderId; }
// Lines and coupons already held keep the number they were stamped with; only lists read
// afterwards carry the new one.
void OrderDataEntity::SetOrderId(qint64 value) { m_f.orderId = value; }
qint16 OrderDataEntity::GetPayType() const { return m_f.payType; }
void OrderDataEntity::SetPayType(qint16 value) { m_f.payType = value; }
QDateTime OrderDataEntity::GetOrderStartTime() const { return m_f.orderStartTime; }
void OrderDataEntity::SetOrderStartTime(const QDateTime &value) { m_f.orderStartTime = value; }
qint64 OrderDataEntity::GetOrderTotalPrice() const { return m_f.orderTotalPrice; }
void OrderDataEntity::SetOrderTotalPrice(qint64 value) { m_f.orderTotalPrice = value; }
qint64 OrderDataEntity::GetOrderSellerPrice() const { return m_f.orderSellerPrice; }
void OrderDataEntity::SetOrderSellerPrice(qint64 value) { m_f.orderSellerPrice = value; }
qint64 OrderDataEntity::GetShouldPay() const { return m_f.shouldPay; }
void OrderDataEntity::SetShouldPay(qint64 value) { m_f.shouldPay = value; }
qint64 OrderDataEntity::GetFreightPrice() const { return m_f.freightPrice; }
void OrderDataEntity::SetFreightPrice(qint64 value) { m_f.freightPrice = value; }
qint16 OrderDataEntity::GetOrderState() const { return m_f.orderState; }
void OrderDataEntity::SetOrderState(qint16 value) { m_f.orderState = value; }
QDateTime OrderDataEntity::GetOutBoundDate() const { return m_f.outBoundDate; }
void OrderDataEntity::SetOutBoundDate(const QDateTime &value) { m_f.outBoundDate = value; }
bool OrderDataEntity::GetBfDeliGoodGlag() const { return m_f.bfDeliGoodGlag; }
void OrderDataEntity::SetBfDeliGoodGlag(bool value) { m_f.bfDeliGoodGlag = value; }
QString OrderDataEntity::GetCodTimeName() const { return m_f.codTimeName; }
void OrderDataEntity::SetCodTimeName(const QString &value) { m_f.codTimeName = value; }
QString OrderDataEntity::GetCky2Name() const { return m_f.cky2Name; }
void OrderDataEntity::SetCky2Name(const QString &value) { m_f.cky2Name = value; }
QString OrderDataEntity::GetSortingCode() const { return m_f.sortingCode; }
void OrderDataEntity::SetSortingCode(const QString &value) { m_f.sortingCode = value; }
QString OrderDataEntity::GetPartner() const { return m_f.partner; }
void OrderDataEntity::SetPartner(const QString &value) { m_f.partner = value; }
QByteArray OrderDataEntity::GetGenerade() const { return m_f.generade; }
void OrderDataEntity::SetGenerade(const QByteArray &value) { m_f.generade = value; }
qint64 OrderDataEntity::GetItemsCount() const { return m_f.itemsCount; }
void OrderDataEntity::SetItemsCount(qint64 value) { m_f.itemsCount = value; }
// The getters that return a const reference point into m_f. After the setter or Clear, a reference
// kept from before shows the new text, so copy it if the old one is still needed.
const QString &OrderDataEntity::GetFullname() const { return m_f.fullname; }
void OrderDataEntity::SetFullname(const QString &value) { m_f.fullname = value; }
const QString &OrderDataEntity::GetFullAddress() const { return m_f.fullAddress; }
void OrderDataEntity::SetFullAddress(const QString &value) { m_f.fullAddress = value; }
const QString &OrderDataEntity::GetTelephone() const { return m_f.telephone; }
void OrderDataEntity::SetTelephone(const QString &value) { m_f.telephone = value; }
const QString &OrderDataEntity::GetMobile() const { return m_f.mobile; }
void OrderDataEntity::SetMobile(const QString &value) { m_f.mobile = value; }
QString OrderDataEntity::GetProvince() const { return m_f.province; }
void OrderDataEntity::SetProvince(const QString &value) { m_f.province = value; }
QString OrderDataEntity::GetCity() const { return m_f.city; }
void OrderDataEntity::SetCity(const QString &value) { m_f.city = value; }
QString OrderDataEntity::GetCounty() const { return m_f.county; }
void OrderDataEntity::SetCounty(const QString &value) { m_f.county = value; }
QString OrderDataEntity::GetPostcode() const { return m_f.postcode; }
void OrderDataEntity::SetPostcode(const QString &value) { m_f.postcode = value; }
const QString &OrderDataEntity::GetOrderRemark() const { return m_f.orderRemark; }
void OrderDataEntity::SetOrderRemark(const QString &value) { m_f.orderRemark = value; }
QString OrderDataEntity::GetInvoiceInfo() const { return m_f.invoiceInfo; }
void OrderDataEntity::SetInvoiceInfo(const QString &value) { m_f.invoiceInfo = value; }
QString OrderDataEntity::GetPin() const { return m_f.pin; }
void OrderDataEntity::SetPin(const QString &value) { m_f.pin = value; }
bool OrderDataEntity::GetPrintState() const { return m_f.printState; }
void OrderDataEntity::SetPrintState(bool value) { m_f.printState = value; }
bool OrderDataEntity::GetAwbPrintState() const { return m_f.awbPrintState; }
void OrderDataEntity::SetAwbPrintState(bool value) { m_f.awbPrintState = value; }
qint16 OrderDataEntity::GetPickUpSignType() const { return m_f.pickUpSignType; }
void OrderDataEntity::SetPickUpSignType(qint16 value) { m_f.pickUpSignType = value; }
qint16 OrderDataEntity::GetOrderLevelType() const { return m_f.orderLevelType; }
void OrderDataEntity::SetOrderLevelType(qint16 value) { m_f.orderLevelType = value; }
int OrderDataEntity::GetPackageNum() const { return m_f.packageNum; }
void OrderDataEntity::SetPackageNum(int value) { m_f.packageNum = value; }
int OrderDataEntity::GetLogisticsId() const { return m_f.logisticsId; }
void OrderDataEntity::SetLogisticsId(int value) { m_f.logisticsId = value; }
const QString &OrderDataEntity::GetAwbNo() const { return m_f.awbNo; }
void OrderDataEntity::SetAwbNo(const QString &value) { m_f.awbNo = value; }
QString OrderDataEntity::GetErrorMsg() const { return m_f.errorMsg; }
void OrderDataEntity::SetErrorMsg(const QString &value) { m_f.errorMsg = value; }
const QString &OrderDataEntity::GetSellerRemark() const { return m_f.sellerRemark; }
void OrderDataEntity::SetSellerRemark(const QString &value) { m_f.sellerRemark = value; }
bool OrderDataEntity::GetGuaranteeValue() const { return m_f.guaranteeValue; }
void OrderDataEntity::SetGuaranteeValue(bool value) { m_f.guaranteeValue = value; }
float OrderDataEntity::GetGuaranteeValueAmount() const { return m_f.guaranteeValueAmount; }
// An amount chosen by the merchant has to be set after the order is read, because converting
// order_total_price replaces it.
void OrderDataEntity::SetGuaranteeValueAmount(float value) { m_f.guaranteeValueAmount = value; }
qint16 OrderDataEntity::GetUserSignType() const { return m_f.userSignType; }
void OrderDataEntity::SetUserSignType(qint16 value) { m_f.userSignType = value; }
qint16 OrderDataEntity::GetOrderType() const { return m_f.orderType; }
void OrderDataEntity::SetOrderType(qint16 value) { m_f.orderType = value; }
const QString &OrderDataEntity::GetStoreOrder() const { return m_f.storeOrder; }
void OrderDataEntity::SetStoreOrder(const QString &value) { m_f.storeOrder = value; }

// Replaces the lines rather than adding to them, and relies on m_f.orderId being set already; read
// earlier, the lines would carry the previous number.
void OrderDataEntity::SetItemInfoList(const QVariant &value)
{
    m_items = LinesFrom<OrderItemEntity>(value, m_f.orderId);
}

// Follows the same rule as the goods lines: the order number comes first, and former coupons are
// dropped.
void OrderDataEntity::SetCouponDetailList(const QVariant &value)
{
    m_coupons = LinesFrom<CouponDetailEntity>(value, m_f.orderId);
}

// The postcode is not the consignee object's to change.
void OrderDataEntity::SetConsigneeInfo(const QVariant &value)
{
    const QVariantMap consignee = value.toMap();
    // A value that is no object also becomes an empty map, so a missing or malformed consignee
    // leaves the stored one alone.
    if (consignee.isEmpty())
        return;
    // From here on the object is taken as complete: a key it lacks empties its field. An object
    // with only fullname would therefore wipe the address, both phone numbers and the region.
    m_f.fullname = consignee.value(QStringLiteral("fullname")).toString();
    m_f.fullAddress = consignee.value(QStringLiteral("full_address")).toString();
    m_f.telephone = consignee.value(QStringLiteral("telephone")).toString();
    m_f.mobile = consignee.value(QStringLiteral("mobile")).toString();
    m_f.province = consignee.value(QStringLiteral("province")).toString();
    m_f.city = consignee.value(QStringLiteral("city")).toString();
    m_f.county = consignee.value(QStringLiteral("county")).toString();
}

// Gives an invalid QVariant whatever the record holds; the lines and coupons are read through
// GetItemList and GetCouponList.
QVariant OrderDataEntity::NothingToRead() const
{
    return QVariant();
}

// Returns the value to store for a property and leaves the storing to the property's setter. The
// exception is order_total_price, which also writes the insured amount directly, so calling this
// for that name changes the record even if the result is dropped.
QVariant OrderDataEntity::ConvertValue(const QString &name, const QVariant &value)
{
    if (IsOrderAmountKey(name)) {
        // An order_total_price of 199.00 yuan is returned as 19900 cents, while the insured
        // amount, kept in yuan, becomes 199.
        const qint64 cents = trade::CentsFromYuan(value);
        // The insured amount starts as the order's amount.
        if (name == QLatin1String("order_total_price"))
            m_f.guaranteeValueAmount = trade::YuanFromCents(cents);
        return cents;
    }
    if (name == QLatin1String("pay_type"))
        return PayTypeFromText(value.toString());
    // The state's name is looked up and then narrowed to qint16, the type of the order state in
    // this record.
    if (name == QLatin1String("order_state"))
        return qint16(OrderStateFromApiName(value.toString()));
    if (name == QLatin1String("cky2_name"))
        return CentreName(value.toString());
    // Only the exact text 是 is true; empty text and every other wording are false.
    if (name == QLatin1String("bf_deli_good_glag"))
        return value.toString() == QStringLiteral("是");
    // Both keys share the empty-means-none rule, so an order without a type also gets -1, and "22"
    // becomes 22.
    if (name == QLatin1String("logistics_id") || name == QLatin1String("order_type"))
        return IdOrNone(value);
    // Compared as text, so -10000 matches whether it came as a number or a string. It is kept from
    // being stored as a waybill number; real numbers fall through to the last return unchanged.
    if (name == QLatin1String("waybill") && value.toString() == QLatin1String("-10000"))
        return QString(QLatin1String(""));
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
