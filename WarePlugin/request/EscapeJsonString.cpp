#include "WarePlugin/request/EscapeJsonString.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace ware {
namespace request {

void EscapeJsonString(QString &text)
{
    text = network::request::JsonEscapedWithSlashes(text);
}

} // namespace request
} // namespace ware
} // namespace Zentrova
