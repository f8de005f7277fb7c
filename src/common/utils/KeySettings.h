#pragma once

#include "base/CSingleton.h"

#include <QByteArray>

namespace Zentrova {
namespace utils {

// The keys and constants the program shares with its servers, kept in one
// place (config/keys.ini) instead of the code. Every key has a built-in default
// that the servers expect, so the file is only needed to change them. Read
// once, on first use.
class KeySettings : public CSingleton<KeySettings>
{
    friend class CSingleton<KeySettings>;

public:
    static QString GetConfigFilePath();

    // Put around the sorted parameters when signing service-server requests.
    QByteArray GetServiceSignConstant() const;
    // AES keys of the encrypted service-server requests: parameter JSON out, reply in.
    QByteArray GetRequestAesKey() const;
    QByteArray GetReplyAesKey() const;

private:
    KeySettings();

    QByteArray m_serviceSignConstant;
    QByteArray m_requestAesKey;
    QByteArray m_replyAesKey;
};

} // namespace utils
} // namespace Zentrova
