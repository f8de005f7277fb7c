#pragma once

#include "common/network/request/ZekRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Fetches the public notifications for the message centre and hands the reply
// body on unread. Its creator sets token and application key before the first start.
class PublicNotificationGet : public ZekRequestImpl
{
    Q_OBJECT

public:
    explicit PublicNotificationGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;
    QByteArray Sign(const ParamMap &params) const override;

signals:
    void downloadNotificationFinished(const QByteArray &data);

private:
    QString FailureMessage(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) const;
};

} // namespace request
} // namespace network
} // namespace Zentrova
