#pragma once

#include <QByteArray>

namespace Zentrova {
namespace network {
namespace http {

// What an exchange answers: the HTTP status (0 without an HTTP answer, -1 when
// a download file could not be written) and the body.
struct HTTP_RETURN_RESULT
{
    HTTP_RETURN_RESULT() = default;
    HTTP_RETURN_RESULT(qint32 status, const QByteArray &data)
        : statusCode(status), body(data)
    {
    }

    qint32 statusCode = 0;
    QByteArray body;
};

} // namespace http
} // namespace network
} // namespace Zentrova
