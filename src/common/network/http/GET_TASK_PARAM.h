#pragma once

#include "common/network/http/TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

// A GET; its user fills in the fields.
struct GET_TASK_PARAM : public TASK_PARAM
{
    GET_TASK_PARAM();
};

} // namespace http
} // namespace network
} // namespace Zentrova
