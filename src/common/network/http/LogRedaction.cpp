#include "common/network/http/LogRedaction.h"

#include <QList>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace Zentrova {
namespace network {
namespace http {

namespace {

const char kMask[] = "***";

// Parts of a parameter name that mark its value as secret, or as a picture's
// Base64 text, which would only bloat the log.
// "t" is the login-free address's token.
const QString kSecretPattern =
    QStringLiteral("^t$|token|sign|secret|passw|pwd|aes_?key|login_?key|image_data|ware_image");
const int kShortestSecret = 4;

bool IsSecretName(const QString &name)
{
    static const QRegularExpression secret(kSecretPattern, QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

// The values and their percent-encoded forms, longest first so that a secret
// holding another is masked whole. Lines are logged from every thread.
struct KnownSecrets
{
    QReadWriteLock lock;
    QSet<QString> values;
    QStringList longestFirst;

    static KnownSecrets &Instance()
    {
        // Never freed: threads may log while the process ends.
        static KnownSecrets *const known = new KnownSecrets;
        return *known;
    }

    void Add(const QString &secret)
    {
        if (secret.size() < kShortestSecret)
            return;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        QWriteLocker locker(&lock);
        bool added = false;
        for (const QString &form : {secret, encoded}) {
            if (!values.contains(form)) {
                values.insert(form);
                longestFirst.append(form);
                added = true;
            }
        }
        if (added)
            std::sort(longestFirst.begin(), longestFirst.end(),
                      [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }

    QString Mask(QString text)
    {
        QReadLocker locker(&lock);
        // Readers share the lock: a non-const walk would detach the list
        // (an empty one always does) from several threads at once.
        for (const QString &secret : qAsConst(longestFirst))
            text.replace(secret, QLatin1String(kMask));
        return text;
    }
};

// The index just past the string literal that opens at quote, or -1 when it
// does not end.
int StringLiteralEnd(const QString &text, int quote)
{
    for (int i = quote + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == QLatin1Char('"'))
            return i + 1;
    }
    return -1;
}

int SkipJsonSpaces(const QString &text, int from)
{
    while (from < text.size() && text.at(from).isSpace())
        ++from;
    return from;
}

// One pass over the text, each character looked at a bounded number of times:
// replies are redacted on the GUI thread and may be megabytes of hostile text.
// A member is secret when its name (a string literal without escapes) holds a
// secret part and its value is a string literal.
QString RedactJsonMembers(const QString &text)
{
    QString redacted;
    int copied = 0;
    int quote = text.indexOf(QLatin1Char('"'));
    while (quote >= 0) {
        const int nameEnd = StringLiteralEnd(text, quote);
        if (nameEnd < 0)
            break;
        int next = nameEnd;
        const QStringRef name = text.midRef(quote + 1, nameEnd - quote - 2);
        const int colon = SkipJsonSpaces(text, nameEnd);
        const int value = SkipJsonSpaces(text, colon + 1);
        if (colon < text.size() && text.at(colon) == QLatin1Char(':') && value < text.size()
            && text.at(value) == QLatin1Char('"') && !name.contains(QLatin1Char('\\'))
            && IsSecretName(name.toString())) {
            // An unfinished secret is masked to the end of the text.
            const int valueEnd = StringLiteralEnd(text, value);
            redacted.append(text.midRef(copied, value - copied));
            redacted.append(QLatin1Char('"')).append(QLatin1String(kMask));
            if (valueEnd < 0)
                return redacted;
            redacted.append(QLatin1Char('"'));
            copied = next = valueEnd;
        }
        quote = text.indexOf(QLatin1Char('"'), next);
    }
    return copied == 0 ? text : redacted.append(text.midRef(copied));
}

// Bytes that need no change come back untouched, whatever their encoding.
QByteArray RedactJsonBytes(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QString redacted = RedactJsonMembers(text);
    return redacted == text ? bytes : redacted.toUtf8();
}

QByteArray FormDecode(QByteArray encoded)
{
    return QByteArray::fromPercentEncoding(encoded.replace('+', ' '));
}

// An encrypted parameter JSON is as good as plain text to whoever holds the
// configured key, so only readable JSON is logged (with its secrets masked).
bool IsEncryptedParamJson(const QByteArray &name, const QByteArray &value)
{
    if (!name.endsWith("param_json"))
        return false;
    const QByteArray text = value.trimmed();
    return !text.isEmpty() && !text.startsWith('{') && !text.startsWith('[');
}

QByteArray RedactField(const QByteArray &field)
{
    const int equals = field.indexOf('=');
    if (equals < 0)
        return RedactJsonBytes(field);
    const QByteArray name = field.left(equals);
    const QByteArray value = FormDecode(field.mid(equals + 1));
    if (IsSecretName(QString::fromUtf8(FormDecode(name))) || IsEncryptedParamJson(FormDecode(name), value))
        return name + '=' + kMask;
    const QByteArray redacted = RedactJsonBytes(value);
    return redacted == value ? field : name + '=' + redacted.toPercentEncoding();
}

} // namespace

QByteArray RedactFormForLog(const QByteArray &form)
{
    QList<QByteArray> fields = form.split('&');
    for (QByteArray &field : fields)
        field = RedactField(field);
    return fields.join('&');
}

QByteArray RedactJsonForLog(const QByteArray &json)
{
    return RedactJsonBytes(json);
}

void RememberSecretForLog(const QString &secret)
{
    KnownSecrets::Instance().Add(secret);
}

void RememberUrlSecretsForLog(const QString &url)
{
    for (const auto &item : QUrlQuery(QUrl(url)).queryItems(QUrl::FullyDecoded)) {
        if (IsSecretName(item.first))
            RememberSecretForLog(item.second);
    }
}

QString RedactKnownSecrets(const QString &text)
{
    return KnownSecrets::Instance().Mask(text);
}

QString RedactUrlForLog(const QString &url)
{
    const int question = url.indexOf(QLatin1Char('?'));
    if (question < 0)
        return url;
    return url.left(question + 1) + QString::fromUtf8(RedactFormForLog(url.mid(question + 1).toUtf8()));
}

} // namespace http
} // namespace network
} // namespace Zentrova
