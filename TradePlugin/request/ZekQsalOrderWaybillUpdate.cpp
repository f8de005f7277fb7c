/*
 * Supplies the API method name under which QSAL waybill updates are sent.
 */
#include "TradePlugin/request/ZekQsalOrderWaybillUpdate.h"

namespace Zentrova {
namespace trade {

QByteArray ZekQsalOrderWaybillUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsal.waybill.update");
}

} // namespace trade
} // namespace Zentrova
