#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// Asks the makers' service server to send an export's unzip password to the
// merchant by short message. The password travels in the parameter JSON,
// which is why that JSON never reaches the log.
class SendShortMessaegRequest : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit SendShortMessaegRequest(QObject *parent = nullptr);

    void SetParam(const QString &password, const QString &identityNumber);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // Empty when the message was sent, else the error to show.
    void SendShortMessageFinished(const QString &err = QString());

protected:
    bool IsParamJsonSecret() const override;

private:
    // The error text of a checked answer; empty when the message went out.
    static QString AnswerError(const QVariant &json);

    QString m_password;
    QString m_identityNumber;
};

} // namespace trade
} // namespace Zentrova
