#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// The service server's clock as "yyyy-MM-dd hh:mm:ss". Every reply ends in
// requestFinished with whether the text is a valid time; run blocking, the
// same verdict is the result.
class ZekServerTimeGet : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZekServerTimeGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    // The text of the last reply; empty after a reply whose HTTP status was not 200.
    QString GetServerTime() const;

signals:
    void requestFinished(bool bSuccess);

private:
    static bool IsDateTime(const QString &text);

    QString m_serverTime;
};

} // namespace request
} // namespace network
} // namespace Zentrova
