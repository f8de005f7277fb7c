#include "common/network/http/GET_TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

GET_TASK_PARAM::GET_TASK_PARAM()
{
    kind = HTTP_KIND_GET;
}

} // namespace http
} // namespace network
} // namespace Zentrova
