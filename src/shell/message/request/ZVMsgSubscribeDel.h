#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Cancels the merchant's subscription of one message item of a category. The caller sets the fields
// and starts it; requestFinished reports once per start, the error text says why on false.
class ZVMsgSubscribeDel : public MsgSettingRequest
{
    Q_OBJECT

public:
    explicit ZVMsgSubscribeDel(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QString categoryIdentity;
    QString messageIdentity;

signals:
    void requestFinished(const QString &categoryIdentity, const QString &messageIdentity, bool bResult);
};

} // namespace request
} // namespace network
} // namespace Zentrova
