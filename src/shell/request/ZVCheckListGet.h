#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Whether this client is on the server's white list for sending messages to
// other vendors' plug-ins. requestFinished(true) follows every successful
// reply; handleResult then holds the answer.
class ZVCheckListGet : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVCheckListGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    bool handleResult = false;

signals:
    void requestFinished(bool bSuccess);
};

} // namespace request
} // namespace network
} // namespace Zentrova
