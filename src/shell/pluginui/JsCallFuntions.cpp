/*
 * Hands an address from a page's script to OpenWebAddress as a QUrl.
 */
#include "shell/pluginui/JsCallFuntions.h"

#include "shell/pluginui/WebAddress.h"

namespace Zentrova {
namespace Plugin {

void JsCallFuntions::PayOutLink(QString sUrl)
{
    OpenWebAddress(QUrl(sUrl));
}

} // namespace Plugin
} // namespace Zentrova
