/*
 * Sends the out-storage of a QSA order, with the shipment JSON and reply handling inherited from
 * IZekOutStorage.
 */
#include "TradePlugin/request/ZekQsaOutStorage.h"

namespace Zentrova {
namespace trade {

ZekQsaOutStorage::ZekQsaOutStorage(QObject *parent)
    : IZekOutStorage(parent)
{
}

void ZekQsaOutStorage::SetOrder(const ORDER_LIST_STRUCT &order)
{
    // Taking the order comes before the start, so the request is made for this order.
    TakeOrder(order);
    StartRequest();
}

QString ZekQsaOutStorage::ResponseKey() const
{
    return QStringLiteral("order_qsa_outstorage_response");
}

QByteArray ZekQsaOutStorage::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsa.outstorage");
}

QByteArray ZekQsaOutStorage::GetParamJson() const
{
    return ShipmentJson();
}

} // namespace trade
} // namespace Zentrova
