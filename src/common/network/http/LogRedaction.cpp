#include "common/network/http/LogRedaction.h"

#include <QList>
#include <QRegularExpression>

namespace Zentrova {
namespace network {
namespace http {

namespace {

const char kMask[] = "***";

// Parts of a parameter name that mark its value as secret.
const QString kSecretPattern = QStringLiteral("token|sign|secret|passw|pwd|aes_?key|login_?key");

bool IsSecretName(const QString &name)
{
    static const QRegularExpression secret(kSecretPattern, QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

QString RedactJsonMembers(const QString &text)
{
    static const QRegularExpression member(
        QStringLiteral("(\"[^\"\\\\]*(?:%1)[^\"\\\\]*\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"").arg(kSecretPattern),
        QRegularExpression::CaseInsensitiveOption);
    QString redacted = text;
    return redacted.replace(member, QStringLiteral("\\1\"%1\"").arg(QLatin1String(kMask)));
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
