#pragma once

#include "common/network/http/TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

// A form POST; an empty body sends the url's query instead.
struct POST_TASK_PARAM : public TASK_PARAM
{
    POST_TASK_PARAM(const QString &taskUrl, const HttpResultCallback &result, const QByteArray &postBody,
                    qint32 timeOutMs, const HttpProgressCallback &progress = HttpProgressCallback(),
                    bool isExempt = false, bool useGzip = false);

    QByteArray body;
    HttpHeaderList headers;
};

} // namespace http
} // namespace network
} // namespace Zentrova
