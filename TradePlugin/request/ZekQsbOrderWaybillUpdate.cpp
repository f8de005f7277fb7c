/*
 * Supplies the API method name for QSB waybill updates; IZekOrderWaybillUpdate does the rest.
 */
#include "TradePlugin/request/ZekQsbOrderWaybillUpdate.h"

namespace Zentrova {
namespace trade {

QByteArray ZekQsbOrderWaybillUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.qsb.waybill.update");
}

} // namespace trade
} // namespace Zentrova
