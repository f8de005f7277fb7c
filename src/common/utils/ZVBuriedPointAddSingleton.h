#pragma once

#include "base/CSingleton.h"

#include <QString>

namespace Zentrova {
namespace network {
namespace request {
class ZVBuriedPointAdd;
}
}

namespace utils {

// Records login events on the service server.
class ZVBuriedPointAddSingleton : public CSingleton<ZVBuriedPointAddSingleton>
{
    friend class CSingleton<ZVBuriedPointAddSingleton>;

public:
    // timeOut > 0 waits that many milliseconds and answers the reply's verdict;
    // otherwise the point is sent in the background and true is answered.
    bool AddPoint(const QString &bizId, int opTime, int accountKind, const QString &opContent, int opType,
                  int opObject, const QString &visitSource, int bizType, int timeOut);

private:
    ZVBuriedPointAddSingleton() = default;
    ~ZVBuriedPointAddSingleton() override;

    static QString AccountType(int accountKind);

    network::request::ZVBuriedPointAdd *m_request = nullptr;
};

} // namespace utils
} // namespace Zentrova
