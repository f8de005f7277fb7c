/*
 * Routes a page's command to the filter registered under its method name, through one shared table
 * that the constructor fills and that is not changed afterwards.
 */
#include "shell/plugin/JsCallFilterMap.h"

#include "shell/plugin/IErrFilter.h"
#include "shell/plugin/JsCallErrInfo.h"
#include "shell/plugin/JsCallRequest.h"

namespace Zentrova {
namespace Plugin {
namespace JSCallSpace {

JsCallFilterMap::JsCallFilterMap()
{
    m_filters.insert(QStringLiteral("reg_receive_msgs"), std::make_shared<CRegReceiveMsgsFilter>());
    m_filters.insert(QStringLiteral("download_file"), std::make_shared<CDownloadFileFilter>());
    m_filters.insert(QStringLiteral("get_save_file"), std::make_shared<CGetSaveFileFilter>());
    m_filters.insert(QStringLiteral("get_open_file"), std::make_shared<CGetOpenFileFilter>());
    m_filters.insert(QStringLiteral("get_user_info"), std::make_shared<CGetUserInfoFilter>());
}

const JsCallFilterMap &JsCallFilterMap::Instance()
{
    static const JsCallFilterMap instance;
    return instance;
}

int JsCallFilterMap::Check(JsCallRequest *request) const
{
    if (!request)
        return JsCallErrInfo::NullPointer;
    // Method names are compared exactly, including case. constFind leaves the table as it is, so
    // an unknown name adds no empty entry.
    const auto filter = m_filters.constFind(request->method);
    if (filter == m_filters.constEnd()) {
        request->code = JsCallErrInfo::MethodNotExist;
        return JsCallErrInfo::MethodNotExist;
    }
    // The 0 returned below says only that a filter ran. Its verdict is in request->code, so a
    // caller that looks at the return value alone misses a refusal.
    request->code = filter.value()->Check(*request);
    return JsCallErrInfo::Success;
}

} // namespace JSCallSpace
} // namespace Plugin
} // namespace Zentrova
