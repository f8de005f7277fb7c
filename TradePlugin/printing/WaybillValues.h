#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

#include <QDate>

#include <QList>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
class OrderItemEntity;
} // namespace entity
} // namespace utils

namespace trade {

// The text each waybill template item prints for an order or a merged group
// of orders. Lines end with CR LF; amounts are cents shown as yuan.
class WaybillValues
{
public:
    using Order = utils::entity::OrderDataEntity;
    using Orders = QList<Order *>;

    // One label of the platform's own express service: package index of count.
    struct Label
    {
        qint64 orderId = 0;
        QString waybill;
        int index = 1;
        int count = 1;
        bool mask = false;
        QDate date;
    };

    // A sender item's text: the sender's field its type names, or its own text.
    static QString SenderValue(const TEMPLATE_ITEM_INFO &item, const SENDER_INFO &sender, const QDateTime &now);
    // What a label item prints, chosen by its caption; unknown captions print themselves.
    static QString LabelValue(const QString &caption, const Order &order, const SENDER_INFO &sender,
                              const Label &label);
    static QString TopBarcodeText(const Label &label);

    // The mobile, and a different telephone after a comma.
    static QString PhoneText(const Order &order, bool mask);
    // The colour-and-size end of the item's name, "(w2 w3)", or empty.
    static QString SkuSpecText(const utils::entity::OrderItemEntity &item);
    // "P01(w3):2" per line of the order.
    static QString CommodityLines(const Order &order);
    // "outer sku id:count" per line of the order.
    static QString OuterSkuLines(const Order &order);
    static QString Yuan(qint64 cents);

    // False: an item of that type prints nothing.
    static bool ReceiverValue(const QString &type, const Order &order, bool mask, QString &value);
    static bool CommodityValue(const QString &type, const Orders &orders, QString &value);
    // The order's property the item's type names, its text when there is none.
    static QString OtherValue(const TEMPLATE_ITEM_INFO &item, const Order &order);
    static QString MergedOtherValue(const TEMPLATE_ITEM_INFO &item, const Orders &orders);

private:
    static QString CashOnDelivery(const Order &order);
    static QString FieldOf(const QString &type);
    static QString SumOfCents(const Orders &orders, const char *property);
    static QString TextsOf(const Orders &orders, const char *property);
    static QString EachOrder(const Orders &orders, QString (*text)(const Order &));
};

} // namespace trade
} // namespace Zentrova
