#pragma once

#include "interface/ZVCertRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Asks whether certificate protection is on for the logged-in account.
class ZVCertSwitch : public ZVCertRequest
{
    Q_OBJECT

public:
    explicit ZVCertSwitch(QObject *parent = nullptr);

    bool IsEnabled() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

protected:
    void ResetResult() override;
    void OnDecrypted() override;
    QString RootKey() const override;
    QString FailureSentence() const override;
    QString CodeFailureText(int code) const override;
    bool ReadResponse(const QVariantMap &response, const QByteArray &reply) override;

private:
    bool m_enabled = true;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
