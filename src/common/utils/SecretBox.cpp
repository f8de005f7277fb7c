/*
 * Encrypts small secrets with AES-256-GCM under a key kept in a file, and can turn the result into
 * marked Base64 text. ForCurrentUser finds the key file, creates it when missing and builds a box
 * from its 32 bytes; if that fails it returns a box whose Seal and Open refuse. SealText wraps
 * Seal, and OpenText undoes it through Open. Outputs are assigned only on success, so a failed
 * call leaves the caller's variable as it was.
 */
#include "common/utils/SecretBox.h"

#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

namespace Zentrova {
namespace utils {

namespace {

const char kFormatVersion = 1;
const int kNonceSize = 12;
const int kTagSize = 16;
// The version is at offset 0, the nonce at 1, the cipher text at 13 and the tag in the last 16
// bytes, so 5 plain bytes become 34.
const int kHeaderSize = 1 + kNonceSize;
const QLatin1String kTextMarker("sb1:");

class CipherContext
{
public:
    CipherContext() : m_ctx(EVP_CIPHER_CTX_new()) {}
    ~CipherContext() { EVP_CIPHER_CTX_free(m_ctx); }
    CipherContext(const CipherContext &) = delete;
    CipherContext &operator=(const CipherContext &) = delete;
    EVP_CIPHER_CTX *get() const { return m_ctx; }

private:
    EVP_CIPHER_CTX *m_ctx;
};

const unsigned char *Bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *Bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// write may take only part of the data, so the loop goes on from done; fsync then puts the key on
// disk before the caller gives the file its final name.
bool WriteAll(int fd, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

// Written under a temporary name and linked into place, so that a second
// process never reads a half-written key and two first runs agree on one key.
bool CreateKeyFile(const QString &path)
{
    QByteArray key(SecretBox::KeySize, '\0');
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || RAND_bytes(Bytes(key), key.size()) != 1)
        return false;
    // The temporary file is made beside the key, since a hard link cannot cross file systems.
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // mkstemp creates the file 0600
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, key);
    ::close(fd);
    // link fails if path already exists, so a key that is in place is not overwritten.
    const bool linked = written && ::link(temp.constData(), QFile::encodeName(path).constData()) == 0;
    ::unlink(temp.constData());
    return linked;
}

bool ReadKeyFile(const QString &path, QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte beyond the key size is asked for, so that a longer file shows as 33 bytes and is
    // refused.
    const QByteArray data = file.read(SecretBox::KeySize + 1);
    if (data.size() != SecretBox::KeySize)
        return false;
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt can report the owner's rights as User flags too, so these do not count as excess; a group
    // or other right resets the file to owner read and write.
    if ((file.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(ownerOnly);
    key = data;
    return true;
}

} // namespace

SecretBox::SecretBox(const QByteArray &key) : m_key(key) {}

SecretBox SecretBox::ForCurrentUser()
{
    const QString path = KeyFilePath();
    QByteArray key;
    if (path.isEmpty() || !LoadOrCreateKey(path, key)) {
        ZLOG_WARN("main", QStringLiteral("secret key file unusable: %1").arg(path));
        return SecretBox(QByteArray());
    }
    return SecretBox(key);
}

QString SecretBox::KeyFilePath()
{
    const QString overridden = qEnvironmentVariable("ZV_SECRET_KEY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/secret.key");
}

bool SecretBox::LoadOrCreateKey(const QString &path, QByteArray &key)
{
    // Only a missing file is created. One of the wrong size stays as it is and makes the read
    // below fail.
    if (!QFileInfo::exists(path))
        CreateKeyFile(path); // losing a race to another process is fine: its key is read below
    return ReadKeyFile(path, key);
}

bool SecretBox::IsValid() const
{
    // AES-256 takes 32 bytes from the key pointer without knowing the array's size, so Seal and
    // Open check this first.
    return m_key.size() == KeySize;
}

bool SecretBox::Seal(const QByteArray &plain, QByteArray &sealed) const
{
    if (!IsValid())
        return false;
    QByteArray out(kHeaderSize + plain.size() + kTagSize, '\0');
    out[0] = kFormatVersion;
    // nonce and body point into out, which must stay unshared until the last step: with a copy
    // around, the next Bytes(out) would detach and leave them on the old buffer.
    unsigned char *nonce = Bytes(out) + 1;
    unsigned char *body = nonce + kNonceSize;
    CipherContext c;
    int len = 0;
    // A fresh nonce is drawn for each call, because GCM must not use one twice under the same key.
    // The update with a null output feeds in the version byte as authenticated data, so the tag
    // covers it as well.
    const bool ok = c.get() && RAND_bytes(nonce, kNonceSize) == 1
        && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), nonce) == 1
        && EVP_EncryptUpdate(c.get(), nullptr, &len, Bytes(out), 1) == 1
        && (plain.isEmpty() || EVP_EncryptUpdate(c.get(), body, &len, Bytes(plain), plain.size()) == 1)
        && EVP_EncryptFinal_ex(c.get(), body + plain.size(), &len) == 1
        && EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
    if (ok)
        sealed = out;
    return ok;
}

bool SecretBox::Open(const QByteArray &sealed, QByteArray &plain) const
{
    // The size check keeps bodySize from going negative; the least is 29 bytes, which is a sealed
    // empty array.
    if (!IsValid() || sealed.size() < kHeaderSize + kTagSize || sealed.at(0) != kFormatVersion)
        return false;
    const int bodySize = sealed.size() - kHeaderSize - kTagSize;
    const unsigned char *nonce = Bytes(sealed) + 1;
    const unsigned char *body = nonce + kNonceSize;
    QByteArray tag = sealed.right(kTagSize);
    QByteArray out(bodySize, '\0');
    CipherContext c;
    int len = 0;
    // The version byte goes in first, as in Seal, and the tag must be set before the final step,
    // which compares it. Until that succeeds out holds unverified bytes, so plain is assigned only
    // afterwards.
    const bool ok = c.get()
        && EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), nonce) == 1
        && EVP_DecryptUpdate(c.get(), nullptr, &len, Bytes(sealed), 1) == 1
        && (bodySize == 0 || EVP_DecryptUpdate(c.get(), Bytes(out), &len, body, bodySize) == 1)
        && EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) == 1
        && EVP_DecryptFinal_ex(c.get(), Bytes(out) + bodySize, &len) == 1;
    if (ok)
        plain = out;
    return ok;
}

bool SecretBox::SealText(const QString &plain, QString &sealed) const
{
    QByteArray bytes;
    if (!Seal(plain.toUtf8(), bytes))
        return false;
    sealed = kTextMarker + QString::fromLatin1(bytes.toBase64());
    return true;
}

bool SecretBox::OpenText(const QString &sealed, QString &plain) const
{
    if (!IsSealedText(sealed))
        return false;
    QByteArray bytes;
    if (!Open(QByteArray::fromBase64(sealed.mid(kTextMarker.size()).toLatin1()), bytes))
        return false;
    plain = QString::fromUtf8(bytes);
    return true;
}

bool SecretBox::IsSealedText(const QString &text)
{
    return text.startsWith(kTextMarker);
}

} // namespace utils
} // namespace Zentrova
