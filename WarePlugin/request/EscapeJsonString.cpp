#include "WarePlugin/request/EscapeJsonString.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace ware {
namespace request {

void EscapeJsonString(QString &text)
{
    text = network::request::JsonEscaped(text).replace(QLatin1Char('/'), QLatin1String("\\/"));
}

} // namespace request
} // namespace ware
} // namespace Zentrova
