/*
 * Supplies the API method name for QSA waybill updates; IZekOrderWaybillUpdate does the rest.
 */
#include "TradePlugin/request/ZekQsaOrderWaybillUpdate.h"

namespace Zentrova {
namespace trade {

QByteArray ZekQsaOrderWaybillUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsa.waybill.update");
}

} // namespace trade
} // namespace Zentrova
