#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// One merchant's rating of a plug-in: three star ratings and a comment. A
// refused rating (the merchant rated before) is an answered request with
// the evaluation id 0.
class ZVPluginEvaluationAdd : public network::request::ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVPluginEvaluationAdd(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    // The server knows the service by what follows the first "-" of its code.
    void SetServerId(const QString &serverCode);
    QString GetServerId() const;
    void SetItemCode(const QString &itemCode);
    void SetRatings(int quality, int attitude, int describeMatch);
    // Sent as its UTF-8 bytes in Base64, exactly as typed.
    void SetContent(const QString &content);
    int GetEvaluationId() const;

signals:
    void requestFinished(bool bSuccess);

private:
    QString m_serverId;
    QString m_itemCode;
    int m_quality = 0;
    int m_attitude = 0;
    int m_describeMatch = 0;
    QString m_content;
    int m_evaluationId = 0;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
