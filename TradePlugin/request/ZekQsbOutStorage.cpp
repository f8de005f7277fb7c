/*
 * Sends the out-storage of a QSB order, adding parcel count and send type to what IZekOutStorage
 * takes from the order.
 */
#include "TradePlugin/request/ZekQsbOutStorage.h"

namespace Zentrova {
namespace trade {

ZekQsbOutStorage::ZekQsbOutStorage(QObject *parent)
    : IZekOutStorage(parent)
{
}

void ZekQsbOutStorage::SetOrder(const ORDER_LIST_STRUCT &order)
{
    TakeOrder(order);
    StartRequest();
}

// Virtual, so SetOrder() stores the parcel fields before the request starts, and GetParamJson()
// can then read them.
void ZekQsbOutStorage::TakeOrder(const ORDER_LIST_STRUCT &order)
{
    IZekOutStorage::TakeOrder(order);
    m_packageNum = order.package_num;
    m_sendType = 1;
}

QString ZekQsbOutStorage::ResponseKey() const
{
    return QStringLiteral("order_qsb_outstorage_response");
}

QByteArray ZekQsbOutStorage::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsb.outstorage");
}

QByteArray ZekQsbOutStorage::GetParamJson() const
{
    return ParcelJson(m_sendType, m_packageNum);
}

} // namespace trade
} // namespace Zentrova
