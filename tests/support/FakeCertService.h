#pragma once

#include "support/FakeApiReply.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeServiceServer;

// The service server's certificate methods on a fake service server: the
// protection switch, the list of the account's valid certificates and the
// signature check, all encrypted as the server sends them. Certificates are
// enrolled with their PEM text; a signature is good when the enrolled
// certificate's public key verifies it (SHA-256) over oriToSign.
class FakeCertService
{
public:
    static const QByteArray SwitchMethod;
    static const QByteArray ListMethod;
    static const QByteArray CheckMethod;
    // The check's status for a good signature and for everything else.
    static const QByteArray Verified;
    static const QByteArray NotVerified;

    // Registers the three methods on server, which must outlive this object.
    explicit FakeCertService(FakeServiceServer &server);

    // The JSON value the switch answers under "handleResult" ("\"true\"",
    // "false", ...); empty: the member is left out. "\"true\"" at first.
    void SetSwitchValue(const QByteArray &handleResultJson);
    // False when the text is no certificate.
    bool Enrol(const QByteArray &certificatePem);
    void ClearEnrolled();
    // The serial numbers of the enrolled certificates joined by ",", as the list answers them.
    QString CertList() const;

    static FakeApiReply SwitchReply(const QByteArray &members);
    static FakeApiReply CarReply(const QByteArray &members);

private:
    FakeApiReply AnswerSwitch() const;
    FakeApiReply AnswerList() const;
    FakeApiReply AnswerCheck(const FakeApiCall &call) const;
    bool IsGoodSignature(const QString &serialNumber, const QByteArray &data, const QByteArray &signature) const;

    QByteArray m_switchValue = "\"true\"";
    // Serial number (upper-case hex) to certificate PEM.
    QMap<QString, QByteArray> m_certificates;
};

} // namespace test
} // namespace Zentrova
