#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

// The address of a web plug-in's page: the plug-in's page address with a
// signed query that tells the page who is calling, or the login-free start
// address unchanged.
class PluginPageUrl
{
public:
    // Query keys (ASCII) in byte order, with their values.
    typedef QMap<QByteArray, QString> Query;

    struct Identity
    {
        QString uid;
        QString assistantId;
        QString version;
        QString token;
    };

    // MD5 of the secret, every key followed by its value, and the secret again,
    // in key order, as 32 upper-case hex digits. Values and the secret count
    // as GB18030 bytes, as the plug-in servers check them.
    static QByteArray MakeSign(const Query &query, const QString &secret);
    // "?key=value&..." in key order; values are percent-encoded UTF-8, so
    // that a value holding "&" or "=" stays one value.
    static QByteArray MakeQuery(const Query &query);
    // base followed by the signed query of paramcount, token, uid,
    // assistantuuid, from and version.
    static QUrl SignedUrl(const QString &base, const Identity &who, const QString &secret);
    // The login-free start address unchanged when loginFree, else SignedUrl.
    static QUrl PageUrl(bool loginFree, const QString &startUrl, const QString &base, const Identity &who,
                        const QString &secret);
    // "scheme://host[:port]"; empty for an address without a host.
    static QString OriginOf(const QUrl &url);
};

} // namespace Plugin
} // namespace Zentrova
