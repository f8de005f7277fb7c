#pragma once

#include "base/CSingleton.h"

#include <QtGlobal>

namespace Zentrova {
namespace network {
namespace request {
class ZekKDLogOperateRequest;
}
}

namespace utils {

// Tells the operation log about plug-in loads and launches; fire and forget.
class KDLogOperateSingleton : public CSingleton<KDLogOperateSingleton>
{
    friend class CSingleton<KDLogOperateSingleton>;

public:
    // first: the plug-in's identifier, second: a result code, third: a number of the plug-in's record.
    void LogOperate(qint64 first, qint64 second, qint64 third);

private:
    KDLogOperateSingleton() = default;
    ~KDLogOperateSingleton() override;

    network::request::ZekKDLogOperateRequest *m_request = nullptr;
};

} // namespace utils
} // namespace Zentrova
