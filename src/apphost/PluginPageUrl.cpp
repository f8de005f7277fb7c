/*
 * Builds the page address and reduces addresses to origins, without any state of its own. PageUrl
 * picks the start address or SignedUrl, which fills the query, signs it and appends it to the
 * base.
 */
#include "apphost/PluginPageUrl.h"

#include <QCryptographicHash>
#include <QTextCodec>

namespace Zentrova {
namespace Plugin {

namespace {

QByteArray Gb18030Bytes(const QString &text)
{
    static QTextCodec *const codec = QTextCodec::codecForName("GB18030");
    return codec->fromUnicode(text);
}

} // namespace

QByteArray PluginPageUrl::MakeSign(const Query &query, const QString &secret)
{
    const QByteArray secretBytes = Gb18030Bytes(secret);
    QByteArray text = secretBytes;
    // The map iterates in key order, so the insertion order does not matter: a=1, b=2 and the
    // secret S give the text "Sa1b2S".
    for (auto it = query.constBegin(); it != query.constEnd(); ++it)
        text += it.key() + Gb18030Bytes(it.value());
    text += secretBytes;
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper();
}

QByteArray PluginPageUrl::MakeQuery(const Query &query)
{
    QByteArray text("?");
    for (auto it = query.constBegin(); it != query.constEnd(); ++it) {
        if (it != query.constBegin())
            text += '&';
        // A value "a&b" becomes "a%26b"; keys are written as they are and so must need no
        // encoding.
        text += it.key() + '=' + it.value().toUtf8().toPercentEncoding();
    }
    return text;
}

QUrl PluginPageUrl::SignedUrl(const QString &base, const Identity &who, const QString &secret)
{
    Query query;
    query.insert("paramcount", QStringLiteral("5"));
    query.insert("token", who.token);
    query.insert("uid", who.uid);
    query.insert("assistantuuid", who.assistantId);
    query.insert("from", QStringLiteral("pc"));
    query.insert("version", who.version);
    // The signature is computed before "sign" is inserted, so it covers the other six members but
    // not itself.
    query.insert("sign", QString::fromLatin1(MakeSign(query, secret)));
    return QUrl(base + QString::fromLatin1(MakeQuery(query)));
}

QUrl PluginPageUrl::PageUrl(bool loginFree, const QString &startUrl, const QString &base, const Identity &who,
                            const QString &secret)
{
    return loginFree ? QUrl(startUrl) : SignedUrl(base, who, secret);
}

QString PluginPageUrl::OriginOf(const QUrl &url)
{
    if (url.host().isEmpty())
        return QString();
    QString origin = url.scheme() + QStringLiteral("://") + url.host();
    if (url.port() != -1)
        origin += QLatin1Char(':') + QString::number(url.port());
    return origin;
}

} // namespace Plugin
} // namespace Zentrova
