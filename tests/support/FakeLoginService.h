#pragma once

#include "support/FakeServiceServer.h"

#include <QStringList>

#include <openssl/types.h>

namespace Zentrova {
namespace test {

// The service server's side of a login for one account: the public key, the
// RSA-encrypted login with its reply under the per-login AES key, the
// flash-sale query and the phone check. Every service makes its own RSA key
// pair; handlers go onto the given server, which must not outlive the service.
class FakeLoginService
{
public:
    struct Account
    {
        QString name = QStringLiteral("橙岭shop01");
        // Checked as the lower-case hex MD5 of its GB18030 bytes.
        QString password = QStringLiteral("密码pass");
        QByteArray token = "tok-5b1e09";
        QByteArray appKey = "appkey-77";
        QByteArray appSecret = "secret-77";
        // JSON values as they go out: a number or a quoted text.
        QByteArray venderId = "10000001";
        QByteArray model = "2";
        QByteArray subPin = "0";
        QByteArray shopId = "880001";
        QByteArray timestampMs = "1700000000123";
        QString shopName = QStringLiteral("橙岭小店");
        bool flashSale = false;
        // Members of phone_security_check_way_result.
        QByteArray checkWay = "{\"needCheck\":false}";
        QString phone = QStringLiteral("13800001234");
        QString code = QStringLiteral("246810");
    };

    static const QByteArray PublicKeyMethod;
    static const QByteArray LoginMethod;
    static const QByteArray FlashSaleMethod;
    static const QByteArray CheckWayMethod;
    static const QByteArray SendCodeMethod;
    static const QByteArray CheckCodeMethod;

    explicit FakeLoginService(FakeServiceServer &server);
    ~FakeLoginService();
    FakeLoginService(const FakeLoginService &) = delete;
    FakeLoginService &operator=(const FakeLoginService &) = delete;

    // Makes the key pair and registers the handlers.
    bool Start(int keyBits = 1024);

    Account &GetAccount();
    // The answer to a login whose name or password does not match.
    void SetRefusal(const QByteArray &json);

    QByteArray PublicKeyPem() const;
    // The Base64 lines of the key as the server sends them, the last one ending in a line feed.
    QByteArray PublicKeyReplyBody() const;
    // The text of the last login, RSA-decrypted with the trailing zero bytes
    // removed, and the length of its cipher text.
    QByteArray LastLoginText() const;
    int LastLoginCipherLength() const;
    // Phones a code was sent to, in order.
    QStringList CodeSentTo() const;

private:
    FakeApiReply LoginReply(const FakeApiCall &call);
    FakeApiReply FlashSaleReply(const FakeApiCall &call) const;
    FakeApiReply CheckWayReply(const FakeApiCall &call) const;
    FakeApiReply SendCodeReply(const FakeApiCall &call);
    FakeApiReply CheckCodeReply(const FakeApiCall &call) const;
    bool IsAccountLogin(const QMap<QByteArray, QByteArray> &fields) const;
    QByteArray AccountJson() const;
    QByteArray RsaDecrypt(const QByteArray &cipherText) const;

    FakeServiceServer &m_server;
    EVP_PKEY *m_key = nullptr;
    Account m_account;
    QByteArray m_refusal;
    QByteArray m_lastLoginText;
    int m_lastCipherLength = 0;
    QStringList m_codeSentTo;
};

} // namespace test
} // namespace Zentrova
