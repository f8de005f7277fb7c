/*
 * Builds the parameters of a form POST: the kind is fixed to HTTP_KIND_POST, the shared settings
 * go to TASK_PARAM, and headers start out empty.
 */
#include "common/network/http/POST_TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

POST_TASK_PARAM::POST_TASK_PARAM(const QString &taskUrl, const HttpResultCallback &result, const QByteArray &postBody,
                                 qint32 timeOutMs, const HttpProgressCallback &progress, bool isExempt, bool useGzip)
    : TASK_PARAM(HTTP_KIND_POST, taskUrl, result, progress, timeOutMs, isExempt, useGzip)
    , body(postBody)
{
}

} // namespace http
} // namespace network
} // namespace Zentrova
