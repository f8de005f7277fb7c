/*
 * Fills in a queued exchange's address, callbacks, time-out, kind and flags in one step; the body
 * limit has no parameter here and stays at kApiReply until it is set separately.
 */
#include "common/network/http/TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

TASK_PARAM::TASK_PARAM(qint32 taskKind, const QString &taskUrl, const HttpResultCallback &result,
                       const HttpProgressCallback &progress, qint32 timeOutMs, bool isExempt, bool useGzip)
    : url(taskUrl)
    , resultCallback(result)
    , progressCallback(progress)
    , timeOut(timeOutMs)
    , kind(taskKind)
    , exempt(isExempt)
    , gzip(useGzip)
{
}

TASK_PARAM::~TASK_PARAM() = default;

} // namespace http
} // namespace network
} // namespace Zentrova
