#include "WarePlugin/request/ZekWareGetAttribute.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareGetAttribute::ZekWareGetAttribute(QObject *parent)
    : ZekWareGet(parent)
{
}

} // namespace request
} // namespace ware
} // namespace Zentrova
