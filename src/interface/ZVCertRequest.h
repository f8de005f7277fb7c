#pragma once

#include "common/network/request/ZekEncryptRequestImpl.h"

#include <QVariantMap>

namespace Zentrova {
namespace Plugin {
namespace request {

// What the three certificate requests share: the certificate address, the
// encrypted exchange and the reading of the reply up to the response object
// with code 0. Each request names its root key and texts and reads its results.
class ZVCertRequest : public network::request::ZekEncryptRequestImpl
{
    Q_OBJECT

public:
    QString GetServerUrl() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

protected:
    explicit ZVCertRequest(QObject *parent);

    // Before anything else: the results of an earlier run are gone.
    virtual void ResetResult() = 0;
    // The reply has been decrypted.
    virtual void OnDecrypted();
    // The member of the reply that holds the response object.
    virtual QString RootKey() const = 0;
    // The sentence of the failure texts that end in " (code)".
    virtual QString FailureSentence() const = 0;
    // The failure text of a response whose code is not 0.
    virtual QString CodeFailureText(int code) const = 0;
    // Reads the results out of a response with code 0; reply is its JSON text.
    virtual bool ReadResponse(const QVariantMap &response, const QByteArray &reply) = 0;

    // Logs a response whose status is not the one that means success.
    void LogRefusedStatus(const QByteArray &reply, const QString &status) const;

private:
    bool ReadCode(const QVariant &json, const QByteArray &reply, QVariantMap &response);
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
