/*
 * Completes a download task: the base constructor takes the shared settings, while the path and
 * the body limit are set here.
 */
#include "common/network/http/DOWNLOADFILE_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

DOWNLOADFILE_PARAM::DOWNLOADFILE_PARAM(const QString &taskUrl, const QString &path, const HttpResultCallback &result,
                                       qint32 timeOutMs, const HttpProgressCallback &progress, bool isExempt)
    : TASK_PARAM(HTTP_KIND_DOWNLOAD, taskUrl, result, progress, timeOutMs, isExempt, false)
    , savePath(path)
{
    // Assigned in the body because an initializer list cannot name a member of the base.
    maxBodyBytes = ReplyLimits::kFileDownload;
}

} // namespace http
} // namespace network
} // namespace Zentrova
