#pragma once

#include "interface/ZVCertRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Fetches the list of the logged-in account's valid certificates.
class ZVGetCertList : public ZVCertRequest
{
    Q_OBJECT

public:
    explicit ZVGetCertList(QObject *parent = nullptr);

    // Empty when the server named no valid certificate.
    QString GetCertList() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

protected:
    void ResetResult() override;
    QString RootKey() const override;
    QString FailureSentence() const override;
    QString CodeFailureText(int code) const override;
    bool ReadResponse(const QVariantMap &response, const QByteArray &reply) override;
    // The list is the account's: its text stays out of the log.
    QString ReplyForLog(const QByteArray &reply) const override;

private:
    QString m_certList;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
