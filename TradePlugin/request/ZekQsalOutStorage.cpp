/*
 * Sends QSAL out-storage by reusing ZekQsbOutStorage for the order and parcel JSON, replacing just
 * the method and the reply key.
 */
#include "TradePlugin/request/ZekQsalOutStorage.h"

namespace Zentrova {
namespace trade {

ZekQsalOutStorage::ZekQsalOutStorage(QObject *parent)
    : ZekQsbOutStorage(parent)
{
}

QString ZekQsalOutStorage::ResponseKey() const
{
    return QStringLiteral("order_qsal_outstorage_response");
}

QByteArray ZekQsalOutStorage::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsal.outstorage");
}

} // namespace trade
} // namespace Zentrova
