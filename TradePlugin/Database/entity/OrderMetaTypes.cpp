/*
 * Registers the order record's pointer type with Qt; a queued signal carries the pointer, not the
 * order.
 */
#include "TradePlugin/Database/entity/OrderMetaTypes.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"

#include <QMetaType>

namespace Zentrova {
namespace utils {
namespace entity {

void RegisterOrderMetaTypes()
{
    qRegisterMetaType<OrderDataEntity *>("OrderDataEntity*");
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
