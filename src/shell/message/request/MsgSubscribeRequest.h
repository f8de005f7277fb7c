#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Subscribing to and cancelling one message item of a category send the same
// fields to the same server and read the same answer; only the method and the
// words of the failure texts differ. The caller sets the fields and starts it;
// requestFinished reports once per start, the error text says why on false.
class MsgSubscribeRequest : public MsgSettingRequest
{
    Q_OBJECT

public:
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QString categoryIdentity;
    QString messageIdentity;

signals:
    void requestFinished(const QString &categoryIdentity, const QString &messageIdentity, bool bResult);

protected:
    // Each text names the message item in its first place.
    struct FailureTexts
    {
        // Its second place takes the detail.
        QString withDetail;
        QString plain;
        QString retry;
    };

    explicit MsgSubscribeRequest(QObject *parent = nullptr);

    virtual FailureTexts Failures() const = 0;
};

} // namespace request
} // namespace network
} // namespace Zentrova
