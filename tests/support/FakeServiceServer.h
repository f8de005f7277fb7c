#pragma once

#include "support/FakeApiServer.h"

namespace Zentrova {
namespace test {

// The makers' service server: requests are signed with the service signing
// constant of config/keys.ini. Methods may be set to encrypted replies (JSON,
// "##" and the echoed time stamp, AES under the reply key, Base64) and to
// encrypted parameter JSON (AES under the request key), which the server
// decrypts before handlers and the call log see it. The AES work is done here
// with OpenSSL directly, independent of the program's cipher helpers.
class FakeServiceServer : public FakeApiServer
{
    Q_OBJECT

public:
    enum Encryption { Plain, EncryptedReply, EncryptedParamsAndReply };

    explicit FakeServiceServer(QObject *parent = nullptr);

    void SetEncryption(const QByteArray &method, Encryption encryption);

    // What an encrypted reply carries: text, "##", echo; AES under the reply key; Base64.
    static QByteArray EncryptReply(const QByteArray &text, const QByteArray &echo);
    // The parameter JSON of an encrypted request; empty when it does not decrypt.
    static QByteArray DecryptParamJson(const QByteArray &base64);
    // AES-128-ECB with PKCS#7 under any key, Base64: the login reply under its per-login key.
    static QByteArray EncryptWithKey(const QByteArray &plain, const QByteArray &key);

protected:
    QByteArray SigningKey() const override;
    QByteArray ReadParamJson(const QByteArray &method, const QByteArray &sent) const override;
    FakeHttpResponse Encode(const FakeApiCall &call, const FakeApiReply &reply) const override;

private:
    QHash<QByteArray, Encryption> m_encryption;
};

} // namespace test
} // namespace Zentrova
