/*
 * Checks a command's version by exact text and, for a download, its url before that.
 */
#include "shell/plugin/IErrFilter.h"

#include "shell/plugin/JsCallErrInfo.h"
#include "shell/plugin/JsCallRequest.h"

namespace Zentrova {
namespace Plugin {
namespace JSCallSpace {

int CRegReceiveMsgsFilter::Check(const JsCallRequest &request) const
{
    return request.version == QLatin1String("1.0") ? JsCallErrInfo::Success : JsCallErrInfo::MethodNotExist;
}

int CDownloadFileFilter::Check(const JsCallRequest &request) const
{
    // A missing url and an empty one have separate codes, 10 and 11; both win over a wrong
    // version, which gives 1.
    const QLatin1String url("url");
    if (!request.params.contains(url))
        return JsCallErrInfo::NoUrl;
    if (request.params.value(url).isEmpty())
        return JsCallErrInfo::EmptyUrl;
    return request.version == QLatin1String("1.0") ? JsCallErrInfo::Success : JsCallErrInfo::MethodNotExist;
}

} // namespace JSCallSpace
} // namespace Plugin
} // namespace Zentrova
