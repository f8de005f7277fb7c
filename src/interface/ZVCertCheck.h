#pragma once

#include "interface/ZVCertRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Has the server verify the signature the certificate made over the challenge.
class ZVCertCheck : public ZVCertRequest
{
    Q_OBJECT

public:
    explicit ZVCertCheck(QObject *parent = nullptr);

    // What is sent; set before the request runs.
    void SetOriToSign(const QString &challenge);
    void SetSignedData(const QString &signedData);
    void SetSerialNumber(const QString &serialNumber);

    // The server's verdict of the last run.
    bool GetResult() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

protected:
    void ResetResult() override;
    QString RootKey() const override;
    QString FailureSentence() const override;
    QString CodeFailureText(int code) const override;
    bool ReadResponse(const QVariantMap &response, const QByteArray &reply) override;

private:
    bool m_result = false;
    QString m_oriToSign;
    QString m_signedData;
    QString m_serialNumber;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
