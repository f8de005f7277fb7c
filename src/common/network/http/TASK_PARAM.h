#pragma once

#include "common/network/http/HttpTypes.h"
#include "common/network/http/ReplyLimits.h"

#include <QString>

namespace Zentrova {
namespace network {
namespace http {

// One exchange handed to HttpRequestManage::AddTask. The kinds below fill in
// what their exchange needs.
struct TASK_PARAM
{
    TASK_PARAM() = default;
    TASK_PARAM(qint32 taskKind, const QString &taskUrl, const HttpResultCallback &result,
               const HttpProgressCallback &progress, qint32 timeOutMs, bool isExempt, bool useGzip);
    virtual ~TASK_PARAM();

    QString url;
    HttpResultCallback resultCallback;
    HttpProgressCallback progressCallback;
    // Milliseconds; negative: none (for a keep-alive task: the stream watchdog).
    qint32 timeOut = -1;
    qint32 kind = HTTP_KIND_GET;
    // Neither counted nor queued.
    bool exempt = false;
    // Ask for "gzip, deflate" and inflate a gzip reply (POST only).
    bool gzip = false;
    // Longest body the reply may bring (a download: into its file).
    qint64 maxBodyBytes = ReplyLimits::kApiReply;
};

} // namespace http
} // namespace network
} // namespace Zentrova
