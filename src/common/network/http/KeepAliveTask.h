#pragma once

#include "common/network/http/TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

// A POST whose reply stays open and delivers pushed records as they arrive.
// It never frees a running place, so queue it exempt.
struct KeepAliveTask : public TASK_PARAM
{
    KeepAliveTask();

    QByteArray body;
    HttpRecvCallback recvCallback;
};

} // namespace http
} // namespace network
} // namespace Zentrova
