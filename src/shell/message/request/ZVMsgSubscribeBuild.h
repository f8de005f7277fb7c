#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Subscribes the merchant to one message item of a category. The caller sets the fields and starts it;
// requestFinished reports once per start, the error text says why on false.
class ZVMsgSubscribeBuild : public MsgSettingRequest
{
    Q_OBJECT

public:
    explicit ZVMsgSubscribeBuild(QObject *parent = nullptr);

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
