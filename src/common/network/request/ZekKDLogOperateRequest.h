#pragma once

#include "common/network/request/ZekRequestBase.h"

namespace Zentrova {
namespace network {
namespace request {

// Reports one operation (a plug-in load or launch) to the operation log.
// The reply is not examined.
class ZekKDLogOperateRequest : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekKDLogOperateRequest(QObject *parent = nullptr);

    // The plug-in's identifier, a result code and a number of the plug-in's record.
    void SetOperateCodes(qint64 first, qint64 second, qint64 third);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    QByteArray Sign(const ParamMap &params) const override;

private:
    qint64 m_first = -1;
    qint64 m_second = -1;
    qint64 m_third = -1;
};

} // namespace request
} // namespace network
} // namespace Zentrova
