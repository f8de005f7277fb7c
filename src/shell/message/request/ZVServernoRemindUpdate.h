#pragma once

#include "shell/message/request/MsgSettingRequest.h"

namespace Zentrova {
namespace message {

// Changes how a service number reminds the merchant. The caller sets the fields and starts it;
// requestFinished reports once per start, the error text says why on false.
class ZVServernoRemindUpdate : public network::request::MsgSettingRequest
{
    Q_OBJECT

public:
    explicit ZVServernoRemindUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    int servicenoId = 0;
    int remindType = 0;

signals:
    void requestFinished(bool bResult);
};

} // namespace message
} // namespace Zentrova
