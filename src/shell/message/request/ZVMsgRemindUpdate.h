#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Changes how a category reminds the merchant (remind type as a decimal text). The caller sets the
// fields and starts it; requestFinished reports once per start, the error text says why on false.
class ZVMsgRemindUpdate : public MsgSettingRequest
{
    Q_OBJECT

public:
    explicit ZVMsgRemindUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QString categoryIdentity;
    QString remindType;

signals:
    void requestFinished(const QString &categoryIdentity, const QString &remindType, bool bResult);
};

} // namespace request
} // namespace network
} // namespace Zentrova
