/*
 * Sends the delivery of an overseas order on top of IZekOutStorage, which supplies the shipment
 * JSON. This class chooses the method, the reply key and how failures are turned into states and
 * texts.
 */
#include "TradePlugin/request/ZekOverseasDelivery.h"

namespace Zentrova {
namespace trade {

ZekOverseasDelivery::ZekOverseasDelivery(QObject *parent)
    : IZekOutStorage(parent)
{
}

void ZekOverseasDelivery::SetOrder(const ORDER_LIST_STRUCT &order)
{
    // The order is taken over before the request starts, so the request works on this order.
    TakeOrder(order);
    StartRequest();
}

QString ZekOverseasDelivery::ResponseKey() const
{
    return QStringLiteral("order_qsa_delivery_response");
}

QByteArray ZekOverseasDelivery::GetMethod() const
{
    return QByteArrayLiteral("zeltro.overseas.order.qsa.delivery");
}

QByteArray ZekOverseasDelivery::GetParamJson() const
{
    return ShipmentJson();
}

// Code 10400010 gives OverseasShippedBefore; every other code gives OverseasFailed.
int ZekOverseasDelivery::FailureState(qint64 code) const
{
    return code == 10400010 ? OverseasShippedBefore : OverseasFailed;
}

bool ZekOverseasDelivery::IsStillShipping(qint64) const
{
    return false;
}

int ZekOverseasDelivery::ParseFailureState() const
{
    return OverseasFailed;
}

QString ZekOverseasDelivery::ParseFailureText() const
{
    return QStringLiteral("发货失败");
}

QString ZekOverseasDelivery::ParseFailureLog(const QByteArray &) const
{
    return QStringLiteral("ZekOverseasDelivery RequstResult json parse failed!");
}

} // namespace trade
} // namespace Zentrova
