#include "TradePlugin/request/ZekQsalOutStorage.h"

namespace Zentrova {
namespace trade {

ZekQsalOutStorage::ZekQsalOutStorage(QObject *parent)
    : IZekOutStorage(parent)
{
}

void ZekQsalOutStorage::SetOrder(const ORDER_LIST_STRUCT &order)
{
    TakeOrder(order);
    m_packageNum = order.package_num;
    m_sendType = 1;
    StartRequest();
}

QString ZekQsalOutStorage::ResponseKey() const
{
    return QStringLiteral("order_qsal_outstorage_response");
}

QByteArray ZekQsalOutStorage::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsal.outstorage");
}

QByteArray ZekQsalOutStorage::GetParamJson() const
{
    return ParcelJson(m_sendType, m_packageNum);
}

} // namespace trade
} // namespace Zentrova
