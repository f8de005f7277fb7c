#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace network {
namespace http {

// How an exchange ended.
enum HTTP_RETURN_STATE : qint32 {
    HTTP_STATE_FINISHED = 200,
    HTTP_STATE_TIMEOUT = 201,
    HTTP_STATE_ERROR = 202,
    HTTP_STATE_CANCELED = 203,
};

} // namespace http
} // namespace network
} // namespace Zentrova
