#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Follows ("1") or leaves ("0") a service number. The caller sets the fields and starts it;
// requestFinished reports once per start, the error text says why on false.
class ZVServernoSub : public MsgSettingRequest
{
    Q_OBJECT

public:
    explicit ZVServernoSub(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QString servicenoId;
    QString subFlag;

signals:
    void requestFinished(bool bResult);
};

} // namespace request
} // namespace network
} // namespace Zentrova
