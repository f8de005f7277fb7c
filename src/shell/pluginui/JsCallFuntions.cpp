#include "shell/plugin/JsCallFuntions.h"

#include "shell/plugin/WebAddress.h"

namespace Zentrova {
namespace Plugin {

void JsCallFuntions::PayOutLink(QString sUrl)
{
    OpenWebAddress(QUrl(sUrl));
}

} // namespace Plugin
} // namespace Zentrova
