#include "TradePlugin/Database/OrderListQuery.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlParams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

namespace Zentrova {
namespace trade {

namespace {

enum Column
{
    OrderId = 0,
    SkuName = 1,
    ItemTotal = 2,
    PayType = 3,
    StartTime = 4,
    TotalPrice = 5,
    SellerPrice = 6,
    CouponType = 7,
    CouponPrice = 8,
    Cky2Name = 9,
    OrderState = 10,
    PrintState = 11,
    PackageNum = 12,
    LogisticsId = 13,
    AwbNo = 14,
    ItemRowId = 15,
    CouponRowId = 16,
    Province = 17,
    City = 18,
    AwbPrintState = 19,
    Fullname = 20,
    Mobile = 21,
    FullAddress = 22,
    FreightPrice = 23,
    InvoiceInfo = 24,
    OrderRemark = 25,
    SellerRemark = 26,
    GuaranteeValue = 27,
    GuaranteeAmount = 28,
    UserSignType = 29,
    Attributes = 30,
    Pin = 31,
    StoreOrder = 32
};

// Where the joined rows are folded: the record of the rows at hand and the
// lines and coupons already taken for it. An order's record is found through
// a hash (a search from the front made a long list quadratic), asked only
// when the order changes, as an order's rows follow each other. An order has
// few lines and coupons, searched in place rather than hashed.
struct OrderFold
{
    QHash<qint64, int> rowOfOrder;
    qint64 orderId = 0;
    int row = -1;
    QVarLengthArray<qint64, 8> items;
    QVarLengthArray<qint64, 8> coupons;
};

// True the first time id comes for the record at hand.
bool TakeOnce(QVarLengthArray<qint64, 8> &taken, qint64 id)
{
    if (std::find(taken.cbegin(), taken.cend(), id) != taken.cend())
        return false;
    taken.append(id);
    return true;
}

void AddLine(const QSqlQuery &query, const QString &itemText, ORDER_LIST_STRUCT &order, OrderFold &fold)
{
    if (TakeOnce(fold.items, query.value(ItemRowId).toLongLong())) {
        const QString skuName = query.value(SkuName).toString();
        const QVariant total = query.value(ItemTotal);
        if (total.toInt() > 0)
            order.item_texts << itemText.arg(skuName, total.toString());
        order.attribute_texts << utils::entity::TailWords(skuName, query.value(Attributes).toString());
    }
    if (TakeOnce(fold.coupons, query.value(CouponRowId).toLongLong())) {
        const QString type = query.value(CouponType).toString();
        if (!type.isEmpty())
            order.coupon_texts << QStringLiteral("%1:%2").arg(
                type, QString::number(query.value(CouponPrice).toLongLong() / 100.0, 'f', 2));
    }
}

// The number that count digits at text spell; -1 when one is no digit.
int Digits(const QChar *text, int count)
{
    int number = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = text[i].unicode() - '0';
        if (digit < 0 || digit > 9)
            return -1;
        number = number * 10 + digit;
    }
    return number;
}

// The local time of "yyyy-MM-ddTHH:mm:ss"; invalid for any other text.
QDateTime SavedFormTime(const QString &text)
{
    const QChar *c = text.constData();
    if (text.size() != 19 || c[4] != QLatin1Char('-') || c[7] != QLatin1Char('-') || c[10] != QLatin1Char('T')
        || c[13] != QLatin1Char(':') || c[16] != QLatin1Char(':'))
        return QDateTime();
    const int parts[] = {Digits(c, 4),      Digits(c + 5, 2),  Digits(c + 8, 2),
                         Digits(c + 11, 2), Digits(c + 14, 2), Digits(c + 17, 2)};
    if (std::any_of(std::begin(parts), std::end(parts), [](int part) { return part < 0; }))
        return QDateTime();
    // QDateTime would take an invalid time as midnight.
    const QTime time(parts[3], parts[4], parts[5]);
    return time.isValid() ? QDateTime(QDate(parts[0], parts[1], parts[2]), time) : QDateTime();
}

// A stored time as QVariant::toDateTime reads it. The form orders are saved
// in is read in place: the general parse took a tenth of a long list. Any
// other text, and a time outside the day such as 24:00:00, take that parse.
QDateTime StoredTime(const QVariant &value)
{
    if (value.userType() == QMetaType::QString) {
        const QDateTime time = SavedFormTime(value.toString());
        if (time.isValid())
            return time;
    }
    return value.toDateTime();
}

void ReadOrder(const QSqlQuery &query, qint64 orderId, ORDER_LIST_STRUCT &order)
{
    order.order_id = orderId;
    order.pay_type = qint16(query.value(PayType).toInt());
    order.order_start_time = StoredTime(query.value(StartTime));
    order.order_total_price = query.value(TotalPrice).toLongLong();
    order.order_seller_price = query.value(SellerPrice).toLongLong();
    order.freight_price = query.value(FreightPrice).toLongLong();
    order.cky2_name = query.value(Cky2Name).toString();
    order.order_state = qint16(query.value(OrderState).toInt());
    order.region = query.value(Province).toString() + query.value(City).toString();
    order.invoice_info = query.value(InvoiceInfo).toString();
    order.print_state = query.value(PrintState).toBool();
    order.awb_print_state = query.value(AwbPrintState).toBool();
    order.package_num = query.value(PackageNum).toInt();
    order.logisticsid = query.isNull(LogisticsId) ? -1 : query.value(LogisticsId).toInt();
    order.awb_no = query.value(AwbNo).toString();
    order.pin = query.value(Pin).toString();
    order.fullname = query.value(Fullname).toString().trimmed();
    order.full_address = query.value(FullAddress).toString().trimmed();
    order.mobile = query.value(Mobile).toString().trimmed();
    order.order_remark = query.value(OrderRemark).toString();
    order.seller_remark = query.value(SellerRemark).toString();
    order.guaranteeValue = query.value(GuaranteeValue).toBool();
    order.guaranteeValueAmount = query.value(GuaranteeAmount).toFloat();
    order.userSign_type = qint16(query.value(UserSignType).toInt());
    order.store_order = query.value(StoreOrder).toString();
}

// The record of the row's order, read in place from its order's first row.
ORDER_LIST_STRUCT &RecordOf(const QSqlQuery &query, QList<ORDER_LIST_STRUCT> &rows, OrderFold &fold)
{
    const qint64 orderId = query.value(OrderId).toLongLong();
    if (fold.row >= 0 && orderId == fold.orderId)
        return rows[fold.row];
    fold.orderId = orderId;
    const auto found = fold.rowOfOrder.constFind(orderId);
    if (found != fold.rowOfOrder.constEnd()) {
        fold.row = found.value();
        return rows[fold.row];
    }
    fold.row = rows.size();
    fold.rowOfOrder.insert(orderId, fold.row);
    fold.items.clear();
    fold.coupons.clear();
    rows.append(ORDER_LIST_STRUCT());
    ReadOrder(query, orderId, rows.last());
    return rows.last();
}

} // namespace

QString OrderListQuery::ListColumns()
{
    return QStringLiteral(
        "SELECT a.order_id,b.sku_name,b.item_total,a.pay_type,a.order_start_time,a.order_total_price,"
        "a.order_seller_price,c.coupon_type,c.coupon_price,a.cky2_name,a.order_state, a.print_state, a.package_num, "
        "a.logisticsid, a.awb_no, b.rowid,c.rowid,a.province,a.city,a.awb_print_state, a.fullname, a.mobile,"
        "a.full_address, a.freight_price, a.invoice_info, a.order_remark, a.seller_remark, a.guaranteeValue, "
        "a.guaranteeValueAmount, a.userSign_type, b.attributes, a.pin, a.store_order FROM order_data a LEFT JOIN "
        "order_item b ON a.order_id=b.order_id LEFT JOIN coupon_detail c ON a.order_id=c.order_id ");
}

QString OrderListQuery::NewestFirst()
{
    return ListColumns() + QStringLiteral("ORDER BY a.order_start_time DESC,a.order_id DESC");
}

bool OrderListQuery::Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                         QList<ORDER_LIST_STRUCT> &rows)
{
    rows.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        database::dml::BindValues(query, values);
        ok = query.exec();
    }
    if (!ok) {
        ZLOG_ERROR("trade", query.lastError().text());
        return false;
    }
    // Translated once: the translators do not change while the rows are read.
    const QString itemText = QCoreApplication::translate("TradeDb", "%1 (数量:%2)");
    OrderFold fold;
    while (query.next())
        AddLine(query, itemText, RecordOf(query, rows, fold), fold);
    return true;
}

} // namespace trade
} // namespace Zentrova
