/*
 * Plays the certificate side of the service server with real signature checks. The constructor
 * registers three encrypted methods on the given server: one reports the switch value, one lists
 * the enrolled serial numbers, and one verifies signed data. Enrol() stores certificates under
 * their serial number, the same text that CertList() reports and a check request must send back.
 * Tests can change the switch value and the enrolled set between calls, as each answer is built
 * from the current state.
 */
#include "support/FakeCertService.h"

#include "support/FakeApiCall.h"
#include "support/FakeServiceServer.h"
#include "support/JsonQuoted.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace Zentrova {
namespace test {

namespace {

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

// Gives null for text that holds no PEM certificate, including an empty array, which callers rely
// on to detect an unknown serial.
X509Ptr ReadCertificate(const QByteArray &pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    return X509Ptr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
}

QString SerialOf(X509 *certificate)
{
    // The conversion makes a new BIGNUM that must be freed, while the serial number inside the
    // certificate stays owned by it.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificate), nullptr), BN_free);
    // The hex is upper-case with two digits per byte, so serial 10 becomes "0A" and 255 becomes
    // "FF".
    char *hex = serial ? BN_bn2hex(serial.get()) : nullptr;
    const QString text = QString::fromLatin1(hex);
    // The string comes from OpenSSL's allocator and has to go back to it; a null hex is fine here
    // and gives an empty text above.
    OPENSSL_free(hex);
    return text;
}

bool Verify(X509 *certificate, const QByteArray &data, const QByteArray &signature)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // get0 lends the key without a new reference, so it must not be freed and is valid as long as
    // the certificate.
    EVP_PKEY *key = X509_get0_pubkey(certificate);
    // OpenSSL returns 1 for a match, and 0 or a negative value otherwise, so each result is
    // compared with 1 and not taken as a bool.
    return key && context
           && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1
           && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                               size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                               size_t(data.size()))
                  == 1;
}

} // namespace

const QByteArray FakeCertService::SwitchMethod = "zentrova.cae.enable";
const QByteArray FakeCertService::ListMethod = "zentrova.cae.certlist";
const QByteArray FakeCertService::CheckMethod = "zentrova.cae.check";
const QByteArray FakeCertService::Verified = "0x1";
const QByteArray FakeCertService::NotVerified = "0x0";

FakeCertService::FakeCertService(FakeServiceServer &server)
{
    for (const QByteArray &method : {SwitchMethod, ListMethod, CheckMethod})
        server.SetEncryption(method, FakeServiceServer::EncryptedParamsAndReply);
    // The handlers capture this, so the service must live as long as the server can still receive
    // these calls.
    server.On(SwitchMethod, [this](const FakeApiCall &) { return AnswerSwitch(); });
    server.On(ListMethod, [this](const FakeApiCall &) { return AnswerList(); });
    server.On(CheckMethod, [this](const FakeApiCall &call) { return AnswerCheck(call); });
}

void FakeCertService::SetSwitchValue(const QByteArray &handleResultJson)
{
    m_switchValue = handleResultJson;
}

bool FakeCertService::Enrol(const QByteArray &certificatePem)
{
    const X509Ptr certificate = ReadCertificate(certificatePem);
    if (!certificate)
        return false;
    m_certificates.insert(SerialOf(certificate.get()), certificatePem);
    return true;
}

void FakeCertService::ClearEnrolled()
{
    m_certificates.clear();
}

QString FakeCertService::CertList() const
{
    return QStringList(m_certificates.keys()).join(QLatin1Char(','));
}

FakeApiReply FakeCertService::SwitchReply(const QByteArray &members)
{
    return FakeApiReply::Response("zentrova.handle.result.response", '{' + members + '}');
}

FakeApiReply FakeCertService::CarReply(const QByteArray &members)
{
    return FakeApiReply::Response("zentrova.car.response", '{' + members + '}');
}

FakeApiReply FakeCertService::AnswerSwitch() const
{
    QByteArray members = "\"code\":0";
    // The value goes in as raw JSON, without quoting: true gives {"code":0,"handleResult":true},
    // and an empty one leaves the member out.
    if (!m_switchValue.isEmpty())
        members += ",\"handleResult\":" + m_switchValue;
    return SwitchReply(members);
}

FakeApiReply FakeCertService::AnswerList() const
{
    return CarReply("\"code\":0,\"status\":\"01\",\"msg\":" + JsonQuoted(CertList()));
}

FakeApiReply FakeCertService::AnswerCheck(const FakeApiCall &call) const
{
    const QVariantMap sent = call.ParamJsonObject();
    // The signature is checked over the UTF-8 bytes of oriToSign. Fields that are missing read as
    // empty, and an empty signature counts as not verified.
    const bool good = IsGoodSignature(sent.value(QStringLiteral("serialNumber")).toString(),
                                      sent.value(QStringLiteral("oriToSign")).toString().toUtf8(),
                                      QByteArray::fromBase64(sent.value(QStringLiteral("signedData")).toString().toLatin1()));
    // The code is 0 for a failed check as well; the outcome is in status alone.
    return CarReply("\"code\":0,\"status\":\"" + (good ? Verified : NotVerified) + '"');
}

bool FakeCertService::IsGoodSignature(const QString &serialNumber, const QByteArray &data,
                                      const QByteArray &signature) const
{
    // A serial that was not enrolled yields empty PEM, hence a null certificate and false.
    const X509Ptr certificate = ReadCertificate(m_certificates.value(serialNumber));
    return certificate && !signature.isEmpty() && Verify(certificate.get(), data, signature);
}

} // namespace test
} // namespace Zentrova
