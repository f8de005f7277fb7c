#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace utils {

// Seals small secrets that must be kept on disk (saved passwords and the like)
// with AES-256-GCM under a per-user key. The key lives in an owner-only file of
// the user's configuration folder, so the stores that hold the sealed texts are
// no use to anyone who copies them without that file.
class SecretBox
{
public:
    static constexpr int KeySize = 32;

    explicit SecretBox(const QByteArray &key);

    // The box of the current system user; invalid when its key file can
    // neither be read nor made.
    static SecretBox ForCurrentUser();
    // $ZV_SECRET_KEY_FILE when set, otherwise "secret.key" in the
    // application's configuration folder.
    static QString KeyFilePath();
    // Reads the key file, creating it (mode 0600) with a fresh random key when missing.
    static bool LoadOrCreateKey(const QString &path, QByteArray &key);

    bool IsValid() const;
    // sealed = version byte, random nonce, cipher text, tag.
    bool Seal(const QByteArray &plain, QByteArray &sealed) const;
    // False for a wrong key or any change to the sealed bytes.
    bool Open(const QByteArray &sealed, QByteArray &plain) const;

    // Text forms for settings stores: a marker followed by Base64 of the sealed bytes.
    bool SealText(const QString &plain, QString &sealed) const;
    bool OpenText(const QString &sealed, QString &plain) const;
    static bool IsSealedText(const QString &text);

private:
    QByteArray m_key;
};

} // namespace utils
} // namespace Zentrova
