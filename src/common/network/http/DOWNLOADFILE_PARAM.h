#pragma once

#include "common/network/http/TASK_PARAM.h"

namespace Zentrova {
namespace network {
namespace http {

// A GET whose body goes into a file; the file appears only after a complete 2xx reply.
struct DOWNLOADFILE_PARAM : public TASK_PARAM
{
    DOWNLOADFILE_PARAM(const QString &taskUrl, const QString &path, const HttpResultCallback &result,
                       qint32 timeOutMs, const HttpProgressCallback &progress = HttpProgressCallback(),
                       bool isExempt = false);

    QString savePath;
};

} // namespace http
} // namespace network
} // namespace Zentrova
