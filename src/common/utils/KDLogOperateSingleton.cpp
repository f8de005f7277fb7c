#include "common/utils/KDLogOperateSingleton.h"

#include "common/network/request/ZekKDLogOperateRequest.h"

namespace Zentrova {
namespace utils {

KDLogOperateSingleton::~KDLogOperateSingleton()
{
    delete m_request;
}

void KDLogOperateSingleton::LogOperate(qint64 first, qint64 second, qint64 third)
{
    // One request serves every report; it keeps the token of its first use.
    if (!m_request)
        m_request = new network::request::ZekKDLogOperateRequest;
    m_request->SetOperateCodes(first, second, third);
    m_request->StartRequest();
}

} // namespace utils
} // namespace Zentrova
