/*
 * Keeps an EC private key and a self-signed certificate for it as two PEM files in one folder, and
 * signs with them. Install creates the pair; IsInstalled, SerialNumber and Sign load it from disk
 * on each call through LoadPair, so a change to the files shows at the next call. The OpenSSL
 * objects are held by unique_ptr types, so early returns free them.
 */
#include "interface/control/CertStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace Zentrova {
namespace Interface {

namespace {

// The free function is a template argument, so the deleter holds no state. It must return void,
// which is why Bio uses BIO_free_all and not BIO_free, which returns int.
template <typename T, void (*Free)(T *)>
struct Freer
{
    void operator()(T *p) const { Free(p); }
};

using PKey = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, Freer<EVP_MD_CTX, EVP_MD_CTX_free>>;
using BigNum = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;

const char kKeyFile[] = "key.pem";
const char kCertificateFile[] = "cert.pem";
const char kCommonName[] = "橙岭工作台 数字证书";
// Three years of 365 days, 94,608,000 seconds, which still fits a 32-bit long; leap days are not
// added.
const long kValiditySeconds = 3L * 365 * 24 * 3600;
const int kSerialBits = 64;

// Our files are never encrypted; without this OpenSSL would ask on the terminal.
int NoPassword(char *, int, int, void *)
{
    return 0;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as empty; the PEM readers then find nothing
    // and return null.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Bio ReadingBio(const QByteArray &bytes)
{
    // The BIO reads from the array's memory without copying it, so bytes must outlive the result.
    // The loaders declare pem before bio, so it is destroyed after it.
    return Bio(BIO_new_mem_buf(bytes.constData(), bytes.size()));
}

QByteArray BioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer; the array takes a copy, which stays valid once the
    // BIO is freed.
    return QByteArray(data, int(size));
}

PKey LoadKey(const QString &path)
{
    const QByteArray pem = ReadFile(path);
    Bio bio = ReadingBio(pem);
    return PKey(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassword, nullptr) : nullptr);
}

Cert LoadCertificate(const QString &path)
{
    const QByteArray pem = ReadFile(path);
    Bio bio = ReadingBio(pem);
    return Cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, NoPassword, nullptr) : nullptr);
}

struct KeyPair
{
    // Either member may be null after a failed LoadPair; use them only when it returned true.
    PKey key;
    Cert certificate;
};

bool LoadPair(const CertStore &store, KeyPair &pair)
{
    pair.key = LoadKey(store.KeyPath());
    pair.certificate = LoadCertificate(store.CertificatePath());
    // Two readable files are not enough: a new key beside an older certificate, as left when the
    // second write of Install fails, is rejected here.
    return pair.key && pair.certificate && X509_check_private_key(pair.certificate.get(), pair.key.get()) == 1;
}

bool SetRandomSerial(X509 *certificate)
{
    BigNum serial(BN_new());
    // The top bit is set, so the serial is never zero and has exactly 64 bits, 16 hex digits. It
    // is written into the certificate's own serial field, so there is no new object to free.
    return serial && BN_rand(serial.get(), kSerialBits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) == 1
           && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) != nullptr;
}

bool SetSelfIssuedName(X509 *certificate)
{
    // This pointer belongs to the certificate and must not be freed. The issuer is set from a copy
    // of the name, so the entry has to be added first.
    X509_NAME *name = X509_get_subject_name(certificate);
    return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(kCommonName), -1, -1, 0)
               == 1
           && X509_set_issuer_name(certificate, name) == 1;
}

Cert IssueCertificate(EVP_PKEY *key)
{
    Cert certificate(X509_new());
    // Version 2 stands for X.509 v3, as the field counts from zero. Signing comes last because the
    // signature covers the fields set before it.
    const bool issued = certificate && X509_set_version(certificate.get(), 2) == 1
                        && SetRandomSerial(certificate.get())
                        && X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0)
                        && X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValiditySeconds)
                        && X509_set_pubkey(certificate.get(), key) == 1 && SetSelfIssuedName(certificate.get())
                        && X509_sign(certificate.get(), key, EVP_sha256()) > 0;
    return issued ? std::move(certificate) : Cert();
}

QByteArray KeyPem(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is stored without a password, as NoPassword expects; the
    // owner-only permissions restrict access to it.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return QByteArray();
    return BioBytes(bio.get());
}

QByteArray CertificatePem(X509 *certificate)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), certificate) != 1)
        return QByteArray();
    return BioBytes(bio.get());
}

bool WriteOwnerOnly(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    // Empty bytes mean the PEM conversion failed and are refused before an existing file is
    // touched. QSaveFile replaces the target only on commit, so a failed write leaves the old
    // content whole.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString CertStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zentrova/cert");
}

CertStore::CertStore(const QString &folder)
    : m_folder(folder)
{
}

QString CertStore::Folder() const
{
    return m_folder;
}

QString CertStore::KeyPath() const
{
    return QDir(m_folder).filePath(QLatin1String(kKeyFile));
}

QString CertStore::CertificatePath() const
{
    return QDir(m_folder).filePath(QLatin1String(kCertificateFile));
}

bool CertStore::Install(QString &error) const
{
    // A working pair is kept, since a new one would change the key and serial number; an
    // incomplete or mismatched pair is replaced.
    if (IsInstalled())
        return true;
    // The folder is restricted before the key is written, because the file's own permissions are
    // set only after it is in place.
    if (!MakePrivateFolder(error))
        return false;
    PKey key(EVP_EC_gen("P-256"));
    Cert certificate = key ? IssueCertificate(key.get()) : Cert();
    if (!certificate) {
        error = QStringLiteral("cannot create the key and certificate");
        return false;
    }
    // If the certificate cannot be written, the new key stays without its match, IsInstalled
    // answers false and the next Install issues a fresh pair.
    return WriteOwnerOnly(KeyPath(), KeyPem(key.get()), error)
           && WriteOwnerOnly(CertificatePath(), CertificatePem(certificate.get()), error);
}

bool CertStore::IsInstalled() const
{
    KeyPair pair;
    return LoadPair(*this, pair);
}

QString CertStore::SerialNumber() const
{
    KeyPair pair;
    if (!LoadPair(*this, pair))
        return QString();
    BigNum serial(ASN1_INTEGER_to_BN(X509_get0_serialNumber(pair.certificate.get()), nullptr));
    char *hex = serial ? BN_bn2hex(serial.get()) : nullptr;
    // A null hex gives an empty string, and OPENSSL_free accepts null, so a failed conversion
    // needs no branch of its own.
    const QString text = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    return text;
}

QByteArray CertStore::Sign(const QByteArray &data) const
{
    KeyPair pair;
    MdCtx context(EVP_MD_CTX_new());
    if (!LoadPair(*this, pair) || !context
        || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, pair.key.get()) != 1)
        return QByteArray();
    const auto *input = reinterpret_cast<const unsigned char *>(data.constData());
    size_t size = 0;
    // With no buffer, this call only reports the largest size a signature may need.
    if (EVP_DigestSign(context.get(), nullptr, &size, input, size_t(data.size())) != 1)
        return QByteArray();
    QByteArray signature(int(size), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, input,
                       size_t(data.size()))
        != 1)
        return QByteArray();
    // The second call sets size to the bytes really written. A P-256 signature takes up to 72
    // bytes but often 70 or 71, and the unused tail must not be sent along.
    signature.resize(int(size));
    return signature;
}

bool CertStore::MakePrivateFolder(QString &error) const
{
    // An existing folder is tightened too: the key must not be readable by others.
    if (!QDir().mkpath(m_folder)
        || !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        error = QStringLiteral("cannot make the private folder %1").arg(m_folder);
        return false;
    }
    return true;
}

} // namespace Interface
} // namespace Zentrova
