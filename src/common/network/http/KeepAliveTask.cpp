#include "common/network/http/KeepAliveTask.h"

namespace Zentrova {
namespace network {
namespace http {

KeepAliveTask::KeepAliveTask()
{
    kind = HTTP_KIND_KEEPALIVE;
}

} // namespace http
} // namespace network
} // namespace Zentrova
