#include "support/BrowserStandIn.h"

namespace Zentrova {
namespace test {

void BrowserStandIn::Open(const QUrl &url)
{
    opened.append(url);
}

} // namespace test
} // namespace Zentrova
